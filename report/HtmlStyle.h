#pragma once

#include "xml/ByteSink.h"

namespace quorvel::report::html {

/// Appends the report's style sheet (the content of its style element): the
/// layout, and the colours of htmlReportColours() for light and dark schemes
/// and for print.
void appendStyleSheet(xml::ByteSink& sink);

}  // namespace quorvel::report::html
