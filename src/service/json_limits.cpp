/*
 * Text is parsed twice. The first pass builds nothing: it feeds the parser's events to a counter,
 * which ends the walk by returning false. Only text that passes is parsed again into a document,
 * so text past the limits and text that is not JSON both come back as nothing.
 */
#include "service/json_limits.hpp"

namespace service {
namespace {

/// Walks a document without building it, and stops at the first value past the limits.
class Measure {
public:
    explicit Measure(const JsonLimits& limits) : limits_(limits) {}

    bool null() { return value(); }
    bool boolean(bool /*value*/) { return value(); }
    bool number_integer(nlohmann::json::number_integer_t /*value*/) { return value(); }
    bool number_unsigned(nlohmann::json::number_unsigned_t /*value*/) { return value(); }
    bool number_float(nlohmann::json::number_float_t /*value*/, const std::string& /*text*/) {
        return value();
    }
    bool string(std::string& /*value*/) { return value(); }
    bool binary(nlohmann::json::binary_t& /*value*/) { return value(); }
    // Keys are not counted, only what they hold: `{"a":1}` makes two values, the object and the
    // number.
    bool key(std::string& /*key*/) { return true; }
    bool start_object(std::size_t /*size*/) { return open(); }
    bool start_array(std::size_t /*size*/) { return open(); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    template <class Exception>
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const Exception& /*error*/) {
        return false;
    }

private:
    bool value() { return ++values_ <= limits_.values; }
    // A container counts as a value too. With a depth of 2, `[[1]]` passes, and the third bracket
    // of `[[[1]]]` ends the walk.
    bool open() { return ++depth_ <= limits_.depth && value(); }
    bool close() {
        --depth_;
        return true;
    }

    JsonLimits limits_;
    std::size_t depth_ = 0;
    std::size_t values_ = 0;
};

} // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, const JsonLimits& limits) {
    Measure measure(limits);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &measure))
        return std::nullopt;
    // The last argument turns exceptions off, so a failure shows as a discarded value.
    auto document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded())
        return std::nullopt;
    return document;
}

} // namespace service
