#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

/// The reference the benchmarks measure the program against: the same work
/// done on pugixml, written as a developer would write it with that library.
namespace quorvel::bench::pugi_reference {

/// Bytes in memory to a tree, with the parse options that keep what the
/// program's reader keeps (declaration, comments, processing instructions,
/// document type, entity and character references decoded).
void load(pugi::xml_document& document, const char* data, std::size_t size);

/// The file at \a path to a tree, read by pugixml itself, with the same
/// options; false when it cannot be read or parsed.
bool loadFile(pugi::xml_document& document, const char* path);

/// The tree in a layout as close to the program's readable layout as pugixml
/// writes it: UTF-8 with a byte-order mark, two blanks of indentation, one
/// node a line. pugixml ends lines with LF only and escapes quotes inside
/// attribute values but not in text; the program writes CR LF.
std::string save(const pugi::xml_document& document);

/// The completion check on pugixml, with the program's rules: names, ids and
/// attribute names compared ignoring ASCII letter case, the first `check`
/// below the page (any depth, document order) whose first `id` attribute
/// equals the checkpoint id, its text read as an integer 0, 1 or 2; a page
/// also needs a non-empty `screenshot`; a site needs pages, all complete.
class CompletionRules {
public:
    explicit CompletionRules(std::vector<std::string> checkpointIds) : m_ids(std::move(checkpointIds)) {}

    bool isPageComplete(pugi::xml_node page) const;
    bool isSiteComplete(pugi::xml_node site) const;

private:
    std::vector<std::string> m_ids;
};

/// Every `page` below \a site, in document order.
std::vector<pugi::xml_node> pagesOf(pugi::xml_node site);
/// Every `item` child of the `sites` element of the survey's root.
std::vector<pugi::xml_node> sitesOf(const pugi::xml_document& document);

}  // namespace quorvel::bench::pugi_reference
