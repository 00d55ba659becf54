#pragma once

/// The two-site example survey: "Town library" with /index.html (1.1.1
/// passed, 1.2.1 failed with a comment, 1.3.1 unanswered with a comment, a
/// screenshot and a page comment) and /contact.html (nothing), and
/// "Shop & Service" without pages; made for a catalogue of version 2.0.
/// Header-only, so that tests that run the programs can use it as well.
namespace quorvel::testing {

inline constexpr char kExampleSurvey[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<qvldocument wai="2.0">
  <sites>
    <item name="Town library">
      <page url="/index.html">
        <check id="1.1.1" comment="">0</check>
        <check id="1.2.1" comment="Video without captions">1</check>
        <screenshot>index.png</screenshot>
        <check id="1.3.1" comment="ask the editors">-1</check>
        <comment>Start page; the logo&apos;s text alternative is fine</comment>
      </page>
      <page url="/contact.html"/>
    </item>
    <item name="Shop &amp; Service"/>
  </sites>
</qvldocument>
)";

}  // namespace quorvel::testing
