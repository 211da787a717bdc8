/*
 * Merges an SVG and the files it refers to into one document. Loading walks the elements of a file
 * and rewrites ids, links and styles; a link to a file not yet seen loads that file in turn, under
 * its own id prefix. Once the walk is over, the borrowed files are copied into the main document,
 * and the collected references and class names are checked.
 */
#include "baker/svg_linker.hpp"

#include <regex>
#include <set>
#include <sstream>

namespace baker {

namespace {

/// Replaces the first group of every match.
template <class Change>
std::string rewrite(const std::string& text, const std::regex& pattern, const Change& change) {
    // `done` marks how far the input has been copied; text outside the first group passes
    // unchanged.
    std::string result;
    auto done = text.begin();
    for (std::sregex_iterator match(text.begin(), text.end(), pattern), end; match != end; ++match) {
        const auto& group = (*match)[1];
        result.append(done, group.first).append(change(group.str()));
        done = group.second;
    }
    return result.append(done, text.end());
}

/// Confines a borrowed file's style rules to that file, whose ids now begin with `scope`.
std::string confineRules(const std::string& css, const std::string& scope) {
    // Comments go first, since they may hold braces or commas. With scope "_file1_",
    // ".a,#b{fill:#fff}" becomes "#_file1_ .a,#_file1_ #_file1_b{fill:#fff}": the colour stays, as
    // only text before a "{" is rewritten.
    static const std::regex comment(R"(/\*[\s\S]*?\*/)");
    static const std::regex selectors(R"(([^{}]+)\{)");
    static const std::regex selector("([^,]+)");
    static const std::regex hash("#");
    return rewrite(std::regex_replace(css, comment, ""), selectors, [&](const std::string& list) {
        return rewrite(list, selector, [&](const std::string& one) {
            return "#" + scope + " " + std::regex_replace(one, hash, "#" + scope);
        });
    });
}

// Good for one call of `link`, since what it collects is not cleared.
class Linker {
public:
    Linker(Sources& sources, const std::string& styleSheet) : sources_(sources) { learnClasses(styleSheet); }

    xml::Document link(const Path& file) {
        // The main file has an empty scope and so keeps its ids. Its path is normalised to match
        // those from resolveName; otherwise a link back to it could load it twice.
        xml::Document document = load(file.lexically_normal(), "");
        xmlNode* root = xmlDocGetRootElement(document.get());
        xmlNode* definitions = xmlNewChild(root, root->ns, BAD_CAST "defs", nullptr);
        // Copied, because the nodes belong to their own documents, which are freed with the
        // linker.
        for (const xml::Document& other : borrowed_)
            xmlAddChild(definitions, xmlDocCopyNode(xmlDocGetRootElement(other.get()), document.get(), 1));
        // Checked at the end, since a link may point to an id that the walk has yet to reach.
        for (const Reference& reference : references_)
            if (!ids_.contains(reference.id))
                throw SourceError(reference.file, "nothing is called " + reference.asWritten);
        for (const auto& [name, user] : classesUsed_)
            if (!classes_.contains(name))
                throw SourceError(user, "no style has the class \"" + name + "\"");
        return document;
    }

private:
    struct Reference {
        Path file;
        std::string asWritten;
        std::string id;
    };

    /// The ids of each borrowed file get a prefix, its scope, so that no two files clash.
    xml::Document load(const Path& file, const std::string& scope) {
        // Noted before the walk, so that files that refer to each other find this entry instead of
        // loading without end.
        scopes_[file] = scope;
        const std::string text = sources_.read(file);
        return blaming(file, [&] {
            xml::Document document = xml::parse(text);
            xmlNode* root = xmlDocGetRootElement(document.get());
            if (xml::nameOf(root) != "svg")
                throw std::runtime_error("not an SVG");
            for (xmlNode* element : xml::treeOf(root))
                relink(element, file, scope);
            if (!scope.empty()) {
                // A borrowed root becomes a group called by its scope, which is what a link
                // without "#id" points to.
                xml::rename(root, "g");
                xml::set(root, "id", scope);
                ids_.insert(scope);
            }
            return document;
        });
    }

    void relink(xmlNode* element, const Path& file, const std::string& scope) {
        if (xml::nameOf(element) == "style") {
            // Links first: in "url(other.svg#x)" learnClasses would otherwise take "svg" for a
            // class.
            const std::string css = resolveUrls(xml::textOf(element), file);
            learnClasses(css);
            xml::setText(element, scope.empty() ? css : confineRules(css, scope));
        }
        for (xmlNode* attribute : xml::attributesOf(element)) {
            const std::string value = xml::textOf(attribute);
            if (xml::nameOf(attribute) == "id") {
                if (!ids_.insert(scope + value).second)
                    throw std::runtime_error("two things are called #" + value);
                xml::setText(attribute, scope + value);
            } else if (xml::nameOf(attribute) == "class") {
                std::istringstream names(value);
                for (std::string name; names >> name;)
                    classesUsed_.emplace(name, file);
            } else if (xml::nameOf(attribute) == "href") {
                if (xml::nameOf(element) == "include" || xml::nameOf(element) == "image")
                    throw std::runtime_error("bring in " + value + " with <use>");
                xml::setText(attribute, resolve(value, file));
            } else if (value.find("url(") != std::string::npos) {
                xml::setText(attribute, resolveUrls(value, file));
            }
        }
    }

    void learnClasses(const std::string& css) {
        static const std::regex name(R"(\.([\w-]+))");
        classes_.insert(std::sregex_token_iterator(css.begin(), css.end(), name, 1), {});
    }

    std::string resolveUrls(const std::string& text, const Path& file) {
        static const std::regex url(R"(url\(\s*['"]?([^'")\s]+))");
        // The quotes and the bracket stay: url('a.svg#b') becomes url('#_file1_b') if a.svg is the
        // first file borrowed.
        return rewrite(text, url, [&](const std::string& reference) { return resolve(reference, file); });
    }

    /// Turns "#id", "other.svg#id" or "other.svg" into a reference within the linked document.
    std::string resolve(const std::string& reference, const Path& from) {
        // For "eye.svg#lid" from "art/face.svg" the file is "art/eye.svg"; as the first borrowed
        // one it gets the scope "_file1_", and the result is "#_file1_lid". A bare "#lid" means
        // `from` itself.
        const std::size_t hash = reference.find('#');
        const Path named = reference.substr(0, hash);
        const Path file = named.empty() ? from : resolveName(named, from);
        if (!scopes_.contains(file))
            borrowed_.push_back(load(file, "_file" + std::to_string(scopes_.size()) + "_"));

        const std::string id =
            scopes_.at(file) + (hash == std::string::npos ? "" : reference.substr(hash + 1));
        references_.push_back({from, reference, id});
        return "#" + id;
    }

    Sources& sources_;
    std::map<Path, std::string> scopes_;
    std::vector<xml::Document> borrowed_;
    std::set<std::string> ids_;
    std::vector<Reference> references_;
    std::set<std::string> classes_;
    // With the first file that uses the class, which is the one blamed.
    std::map<std::string, Path> classesUsed_;
};

} // namespace

xml::Document linkSvg(Sources& sources, const Path& file, const std::string& styleSheet) {
    return Linker(sources, styleSheet).link(file);
}

} // namespace baker
