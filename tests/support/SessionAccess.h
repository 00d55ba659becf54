#pragma once

#include "editing/EntryList.h"
#include "editing/Session.h"
#include "xml/Node.h"

namespace quorvel::testing {

/// Seeds a session's state directly, as a survey written elsewhere may hold
/// it (sites without the name rule, marked entries, a checkpoint already
/// shown), so that a test can start its command from there.
struct SessionAccess {
    /// The open survey's sites element.
    static xml::Node& sites(editing::Session& session) { return *session.m_sites; }
    static editing::EntryList& lSites(editing::Session& session) { return session.m_siteList; }
    static editing::EntryList& lPages(editing::Session& session) { return session.m_pageList; }
    static void setCurrentDetail(editing::Session& session, int detail) { session.m_currentDetail = detail; }
};

}  // namespace quorvel::testing
