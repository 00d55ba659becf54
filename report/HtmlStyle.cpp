/*
 * Writes the report's style sheet from two fixed layout texts and a table of colour pairs. The
 * table is also handed out through htmlReportColours(), so a contrast check sees the same text and
 * background colours that are written. Light colours apply by default, while the dark and print
 * ones stand in media queries after them. The selectors name classes that the HTML writers
 * produce, so both sides have to change together.
 */
#include "HtmlStyle.h"

#include "report/HtmlReport.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace quorvel::report {

namespace {

using Scheme = HtmlColourScheme;

// The page colours are named because two rows of a scheme share them: the body, which sets the
// background, and the links, which only stand on it. Both must use the same value, or the contrast
// of links would be checked against a background they do not have.
constexpr Rgb kLightPage{255, 255, 255};
constexpr Rgb kDarkPage{18, 20, 23};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// Results carry their word in the text; the colours only help the eye.
constexpr std::array kColours{
    HtmlColourPair{Scheme::Light, "body", {27, 27, 27}, kLightPage, true},
    HtmlColourPair{Scheme::Light, "th", {27, 27, 27}, {238, 240, 243}, true},
    HtmlColourPair{Scheme::Light, "a,a:visited", {10, 79, 179}, kLightPage, false},
    HtmlColourPair{Scheme::Light, ".passed,.met", {12, 90, 38}, {227, 244, 232}, true},
    HtmlColourPair{Scheme::Light, ".failed,.not-met", {156, 20, 20}, {253, 231, 231}, true},
    HtmlColourPair{Scheme::Light, ".not-applicable", {61, 61, 61}, {238, 238, 238}, true},
    HtmlColourPair{Scheme::Light, ".not-checked,.not-determined", {106, 67, 0}, {255, 241, 204}, true},
    HtmlColourPair{Scheme::Dark, "body", {233, 233, 233}, kDarkPage, true},
    HtmlColourPair{Scheme::Dark, "th", {233, 233, 233}, {38, 42, 48}, true},
    HtmlColourPair{Scheme::Dark, "a,a:visited", {156, 194, 255}, kDarkPage, false},
    HtmlColourPair{Scheme::Dark, ".passed,.met", {166, 227, 181}, {15, 47, 26}, true},
    HtmlColourPair{Scheme::Dark, ".failed,.not-met", {255, 179, 179}, {66, 20, 20}, true},
    HtmlColourPair{Scheme::Dark, ".not-applicable", {212, 212, 212}, {44, 44, 44}, true},
    HtmlColourPair{Scheme::Dark, ".not-checked,.not-determined", {255, 214, 128}, {59, 43, 0}, true},
    // Paper: black on white throughout; a failure stands out in bold there.
    HtmlColourPair{Scheme::Print,
                   "body,th,.passed,.met,.failed,.not-met,.not-applicable,.not-checked,"
                   ".not-determined",
                   kBlack, kWhite, true},
    HtmlColourPair{Scheme::Print, "a,a:visited", kBlack, kWhite, false},
};

// Goes into the style element unescaped, so it must not contain "<" or "&", which would end the
// report's being well-formed XML. In the criteria table the second child is the title, as the
// row's header cell counts as the first. The pre-line rule keeps the line breaks of comments,
// which HTML would otherwise fold into blanks.
constexpr char kLayout[] =
    ":root{color-scheme:light dark}"
    "body{margin:0 auto;max-width:72rem;padding:1rem 1.5rem;font-family:system-ui,sans-serif;line-height:1.5}"
    "a:focus-visible{outline:3px solid currentColor;outline-offset:2px}"
    "h1,h2,h3{line-height:1.25}"
    "h2{margin-top:2.5rem;padding-top:.5rem;border-top:2px solid currentColor}"
    "h3{margin-top:2rem}"
    "dl.facts{display:grid;grid-template-columns:max-content 1fr;gap:.25rem 1rem}"
    "dl.facts dt{font-weight:bold}"
    "dl.facts dd{margin:0}"
    "table{border-collapse:collapse;margin:1rem 0;width:100%}"
    "caption{text-align:left;font-weight:bold;padding:.25rem 0}"
    "th,td{border:1px solid #767676;padding:.25rem .5rem;text-align:left;vertical-align:top}"
    "td.number{text-align:right}"
    "table.counts{width:auto;min-width:50%}"
    "table.criteria td:nth-child(2){min-width:10rem}"
    "td.passed,td.failed,td.not-applicable,td.not-checked{white-space:nowrap}"
    "strong.met,strong.not-met,strong.not-determined{padding:0 .25rem}"
    "td,dd,h2,h3,caption{overflow-wrap:anywhere}"
    ".comment{white-space:pre-line}"
    "ul.failures{margin:0;padding-left:1.25rem}"
    "nav ul{columns:16rem}";

// Appended inside the print query, after the general layout, so that its rules win over equal
// selectors there: the body loses its width limit and padding on paper. The header group rule lets
// a table that runs over several sheets repeat its headings.
constexpr char kPrintLayout[] = "nav{display:none}"
                                "body{max-width:none;padding:0}"
                                "section.site{break-before:page}"
                                "tr,dl.facts{break-inside:avoid}"
                                "h2,h3,caption,dl.facts{break-after:avoid}"
                                "thead{display:table-header-group}"
                                ".failed,.not-met{font-weight:bold}";

void appendHex(xml::ByteSink& sink, Rgb colour)
{
    // Seven characters and the closing zero fill the buffer exactly. The masks keep every part to
    // two hex digits, which is what makes the fixed length of 7 right: {18, 20, 23} gives
    // "#121417".
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.red & 0xFF, colour.green & 0xFF,
                  colour.blue & 0xFF);
    sink.append(hex, 7);
}

void appendColours(xml::ByteSink& sink, Scheme scheme)
{
    // Rules come out in table order within a scheme. A pair that does not set the background
    // writes its text colour only, as in "a,a:visited{color:#0a4fb3}" for the light links; its
    // background stays in the table for the contrast check.
    for (const HtmlColourPair& pair : kColours) {
        if (pair.scheme != scheme)
            continue;
        sink.append(pair.selector, qsizetype(std::strlen(pair.selector)));
        sink.append("{color:");
        appendHex(sink, pair.text);
        if (pair.setsBackground) {
            sink.append(";background-color:");
            appendHex(sink, pair.background);
        }
        sink.append("}");
    }
}

}  // namespace

// The table is a constant with static storage, so the span remains valid for as long as the
// program runs.
std::span<const HtmlColourPair> htmlReportColours() { return kColours; }

namespace html {

void appendStyleSheet(xml::ByteSink& sink)
{
    sink.append(kLayout);
    appendColours(sink, Scheme::Light);
    sink.append("@media (prefers-color-scheme:dark){");
    appendColours(sink, Scheme::Dark);
    // Closes the dark query and opens the print one. Print has to come last: rules of equal weight
    // are settled by order, and a browser set to dark may match both queries, so an earlier print
    // block would lose its black on white.
    sink.append("}@media print{");
    sink.append(kPrintLayout);
    appendColours(sink, Scheme::Print);
    sink.append("}");
}

}  // namespace html

}  // namespace quorvel::report
