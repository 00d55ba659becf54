// The reference for loading as a whole process: reads the file named on the
// command line into a pugixml tree, with the options the program's reader
// matches, walks every node, and prints how many there were.

#include "PugiReference.h"

#include <cstdio>

namespace {

struct Counter : pugi::xml_tree_walker {
    std::size_t nodes = 0;
    std::size_t attributes = 0;

    bool for_each(pugi::xml_node& node) override
    {
        ++nodes;
        for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
             attribute = attribute.next_attribute())
            ++attributes;
        return true;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    pugi::xml_document document;
    if (!quorvel::bench::pugi_reference::loadFile(document, argv[1])) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    Counter counter;
    document.traverse(counter);
    std::printf("%zu nodes, %zu attributes\n", counter.nodes, counter.attributes);
    return 0;
}
