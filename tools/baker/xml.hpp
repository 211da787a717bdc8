#pragma once

#include "baker/image.hpp"

#include <libxml/tree.h>

#include <vector>

/// The little of libxml2 that the baker needs, with standard strings.
namespace baker::xml {

using Document = Owned<xmlDoc, xmlFreeDoc>;

/// Throws, with the line number, when the text is not well-formed.
Document parse(std::string_view text);
std::string print(xmlNode* element);

std::string_view nameOf(const xmlNode* node);
void rename(xmlNode* element, const char* name);

/// The text of an element, or the value of an attribute.
std::string textOf(const xmlNode* node);
void setText(xmlNode* node, const std::string& text);

/// Empty when it is absent.
std::string get(const xmlNode* element, const char* attribute);
void set(xmlNode* element, const char* attribute, const std::string& value);
void unset(xmlNode* element, const char* attribute);

std::vector<xmlNode*> childrenOf(xmlNode* element);
std::vector<xmlNode*> attributesOf(xmlNode* element);

/// The element and all below it, in document order.
std::vector<xmlNode*> treeOf(xmlNode* element);

} // namespace baker::xml
