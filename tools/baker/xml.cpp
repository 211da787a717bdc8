/*
 * Wraps libxml2's C tree in standard strings. parse returns the Document that owns the nodes, and
 * the other functions work on raw pointers into it, which must not outlive it. Strings that
 * libxml2 allocates for the caller go through take, which copies and frees them.
 */
#include "baker/xml.hpp"

#include <libxml/parser.h>

#include <mutex>
#include <stdexcept>

namespace baker::xml {

namespace {

const xmlChar* chars(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

std::string take(xmlChar* text) {
    std::string copy = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return copy;
}

} // namespace

Document parse(std::string_view text) {
    static std::once_flag started;
    std::call_once(started, xmlInitParser);

    // The first complaint is the one that helps: the others follow from it.
    std::string complaint;
    const Owned<xmlParserCtxt, xmlFreeParserCtxt> parser(xmlNewParserCtxt());
    parser->_private = &complaint;
    // A C callback cannot capture, so the complaint travels in _private. With auto*, the lambda
    // fits whether libxml2 declares the error const or not.
    parser->sax->serror = [](void* context, auto* error) {
        auto& first = *static_cast<std::string*>(static_cast<xmlParserCtxt*>(context)->_private);
        if (first.empty() && error->level >= XML_ERR_ERROR)
            first = "line " + std::to_string(error->line) + ": " + error->message;
    };
    Document document(
        xmlCtxtReadMemory(parser.get(), text.data(), text.size(), nullptr, nullptr, XML_PARSE_NONET));
    // Some errors, such as an undeclared namespace prefix, still yield a tree, so a complaint
    // counts even when there is a document.
    if (!document || !complaint.empty())
        throw std::runtime_error(complaint.empty() ? "not XML" : complaint.substr(0, complaint.find('\n')));
    return document;
}

std::string print(xmlNode* element) {
    const Owned<xmlBuffer, xmlBufferFree> buffer(xmlBufferCreate());
    xmlNodeDump(buffer.get(), element->doc, element, 0, 0);
    return reinterpret_cast<const char*>(xmlBufferContent(buffer.get()));
}

std::string_view nameOf(const xmlNode* node) {
    return reinterpret_cast<const char*>(node->name);
}

void rename(xmlNode* element, const char* name) {
    xmlNodeSetName(element, chars(name));
}

std::string textOf(const xmlNode* node) {
    return take(xmlNodeGetContent(node));
}

void setText(xmlNode* node, const std::string& text) {
    // xmlNodeSetContent expands entities in what it is given, so the text is escaped first: "a &
    // b" goes in as "a &amp; b" and is stored as "a & b".
    xmlNodeSetContent(node, chars(take(xmlEncodeSpecialChars(node->doc, chars(text.c_str()))).c_str()));
}

std::string get(const xmlNode* element, const char* attribute) {
    return take(xmlGetProp(element, chars(attribute)));
}

void set(xmlNode* element, const char* attribute, const std::string& value) {
    // Unlike xmlNodeSetContent, xmlSetProp takes plain text, so escaping here would show up in the
    // value.
    xmlSetProp(element, chars(attribute), chars(value.c_str()));
}

void unset(xmlNode* element, const char* attribute) {
    xmlUnsetProp(element, chars(attribute));
}

// Text and comments are left out. The list is a copy, so a caller may move children while looping
// over it.
std::vector<xmlNode*> childrenOf(xmlNode* element) {
    std::vector<xmlNode*> children;
    for (xmlNode* child = xmlFirstElementChild(element); child; child = xmlNextElementSibling(child))
        children.push_back(child);
    return children;
}

std::vector<xmlNode*> attributesOf(xmlNode* element) {
    std::vector<xmlNode*> attributes;
    for (xmlAttr* attribute = element->properties; attribute; attribute = attribute->next)
        attributes.push_back(reinterpret_cast<xmlNode*>(attribute)); // As libxml2 itself treats them.
    return attributes;
}

// Each child's whole subtree comes before the next child: a holding b and d, with c inside b,
// gives a, b, c, d.
std::vector<xmlNode*> treeOf(xmlNode* element) {
    std::vector<xmlNode*> tree{element};
    for (xmlNode* child : childrenOf(element))
        for (xmlNode* below : treeOf(child))
            tree.push_back(below);
    return tree;
}

} // namespace baker::xml
