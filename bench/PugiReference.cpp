/*
 * Does on pugixml trees the work the benchmarks compare against: loading, saving, and judging
 * whether pages and sites are complete. Names and checkpoint ids are compared without regard to
 * case. The deep searches share one depth-first walk, which stops at the first match or, if the
 * visitor refuses every element, passes the whole subtree. Returned nodes are handles into the
 * document and must not outlive it.
 */
#include "PugiReference.h"

#include <strings.h>

#include <cerrno>
#include <cstdlib>

namespace quorvel::bench::pugi_reference {

namespace {

// parse_default drops the declaration, comments, processing instructions and doctype; the added
// flags keep them in the tree.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments
                                   | pugi::parse_pi | pugi::parse_doctype;

bool same(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

pugi::xml_attribute firstAttribute(pugi::xml_node element, const char* name)
{
    for (pugi::xml_attribute attribute : element.attributes())
        if (same(attribute.name(), name))
            return attribute;
    return {};
}

pugi::xml_node firstChildElement(pugi::xml_node element, const char* name)
{
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_element && same(child.name(), name))
            return child;
    return {};
}

/// Depth first, each element before its subtree, without recursion.
template <typename Visit>
pugi::xml_node firstBelow(pugi::xml_node start, Visit matches)
{
    pugi::xml_node node = start.first_child();
    while (node && node != start) {
        if (node.type() == pugi::node_element && matches(node))
            return node;
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climbs from a finished subtree to the nearest ancestor with a next sibling. Reaching
        // start ends the walk, so its own siblings are not visited.
        while (node != start && !node.next_sibling())
            node = node.parent();
        if (node != start)
            node = node.next_sibling();
    }
    return {};
}

bool holdsVerdict(pugi::xml_node check)
{
    const char* text = check.child_value();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // The whole text must be a number from 0 to 2: "1" passes, while an empty text, "3" and "1x"
    // do not.
    return end != text && *end == '\0' && errno == 0 && value >= 0 && value <= 2;
}

}  // namespace

void load(pugi::xml_document& document, const char* data, std::size_t size)
{
    document.load_buffer(data, size, kParseOptions, pugi::encoding_auto);
}

bool loadFile(pugi::xml_document& document, const char* path)
{
    return bool(document.load_file(path, kParseOptions, pugi::encoding_auto));
}

std::string save(const pugi::xml_document& document)
{
    struct Sink : pugi::xml_writer {
        std::string bytes;
        void write(const void* data, std::size_t size) override
        {
            bytes.append(static_cast<const char*>(data), size);
        }
    } sink;
    document.save(sink, "  ", pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf8);
    return std::move(sink.bytes);
}

bool CompletionRules::isPageComplete(pugi::xml_node page) const
{
    const pugi::xml_node screenshot = firstChildElement(page, "screenshot");
    if (!screenshot || *screenshot.child_value() == '\0')
        return false;
    for (const std::string& id : m_ids) {
        // Searches the whole subtree, so a check inside a nested page counts for the outer page
        // too. The first check with the id decides, whatever a later one holds.
        const pugi::xml_node check = firstBelow(page, [&](pugi::xml_node element) {
            if (!same(element.name(), "check"))
                return false;
            const pugi::xml_attribute attribute = firstAttribute(element, "id");
            return attribute && same(attribute.value(), id.c_str());
        });
        if (!check || !holdsVerdict(check))
            return false;
    }
    return true;
}

bool CompletionRules::isSiteComplete(pugi::xml_node site) const
{
    const std::vector<pugi::xml_node> pages = pagesOf(site);
    // Without this a site with no pages would pass the loop below as complete.
    if (pages.empty())
        return false;
    for (pugi::xml_node page : pages)
        if (!isPageComplete(page))
            return false;
    return true;
}

std::vector<pugi::xml_node> pagesOf(pugi::xml_node site)
{
    std::vector<pugi::xml_node> pages;
    firstBelow(site, [&](pugi::xml_node element) {
        if (same(element.name(), "page"))
            pages.push_back(element);
        // Refusing each element keeps the walk going, so nested pages are collected too, in
        // document order.
        return false;
    });
    return pages;
}

std::vector<pugi::xml_node> sitesOf(const pugi::xml_document& document)
{
    std::vector<pugi::xml_node> sites;
    // A missing sites element gives a null node without children, and so an empty result.
    const pugi::xml_node list = firstChildElement(document.document_element(), "sites");
    for (pugi::xml_node child : list.children())
        if (child.type() == pugi::node_element && same(child.name(), "item"))
            sites.push_back(child);
    return sites;
}

}  // namespace quorvel::bench::pugi_reference
