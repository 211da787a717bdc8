#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>

namespace quillo {

/// What was typed into each form, kept while a popup or another screen covers it. Forms go by their short
/// names, and each has a record type of its own.
class FormState {
public:
    template <class Record>
    std::optional<Record> get(const std::string& form) const {
        const auto kept = records_.find(form);
        const Record* record = kept == records_.end() ? nullptr : std::any_cast<Record>(&kept->second);
        return record ? std::optional(*record) : std::nullopt;
    }

    void set(const std::string& form, std::any record) { records_[form] = std::move(record); }
    void clear(const std::string& form) { records_.erase(form); }

private:
    std::map<std::string, std::any> records_;
};

} // namespace quillo
