/*
 * Answers which process has a window on the X display by reading properties of the root window and
 * of the windows listed there. Each question is a round trip that blocks until the server replies,
 * and a failed reply counts as "no", "none" or -1. A caller checks connected() first, since the
 * queries use m_connection unguarded, then alternates a question with waitForChange. The
 * constructor and watch() choose the events that end that wait early.
 */
#include "XClients.h"

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace quorvel::bench {

namespace {

/// Replies of xcb are malloc'ed.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

}  // namespace

XClients::XClients()
{
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and the
    // failed object must still be disconnected. m_connection then stays null, which connected()
    // reports and the destructor respects.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    m_clientList = atom("_NET_CLIENT_LIST");
    m_pid = atom("_NET_WM_PID");
    m_windowType = atom("_NET_WM_WINDOW_TYPE");
    m_splashType = atom("_NET_WM_WINDOW_TYPE_SPLASH");
    // A rewritten client list is a property change on the root, so this mask makes a newly managed
    // window wake waitForChange.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
}

XClients::~XClients()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

xcb_atom_t XClients::atom(const char* name)
{
    const auto cookie = xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name);
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<xcb_window_t> XClients::managedWindows()
{
    // The length is counted in 32-bit units, so up to 4096 windows are read.
    const auto cookie = xcb_get_property(m_connection, 0, m_root, m_clientList, XCB_ATOM_WINDOW, 0, 4096);
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection, cookie, nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* first = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: 12 bytes hold 3 window ids. The ids are copied out before the
    // reply is freed.
    return {first, first + xcb_get_property_value_length(reply.get()) / 4};
}

pid_t XClients::ownerOf(xcb_window_t window)
{
    const auto cookie = xcb_get_property(m_connection, 0, window, m_pid, XCB_ATOM_CARDINAL, 0, 1);
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection, cookie, nullptr));
    // A window without the property yields an empty value, so the length is checked before the
    // first element is read. The -1 matches no launched process.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return -1;
    return pid_t(*static_cast<const uint32_t*>(xcb_get_property_value(reply.get())));
}

bool XClients::isSplash(xcb_window_t window)
{
    const auto cookie = xcb_get_property(m_connection, 0, window, m_windowType, XCB_ATOM_ATOM, 0, 32);
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection, cookie, nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto* types = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    // The property may list several types; one splash entry among them is enough.
    return std::find(types, types + count, m_splashType) != types + count;
}

bool XClients::isViewable(xcb_window_t window)
{
    const auto cookie = xcb_get_window_attributes(m_connection, window);
    const ReplyPtr<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(m_connection, cookie, nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

void XClients::watch(xcb_window_t window)
{
    // hasViewableMainWindow comes here on every look, so a window already in the list costs no
    // further requests.
    if (std::find(m_watched.begin(), m_watched.end(), window) != m_watched.end())
        return;
    m_watched.push_back(window);
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
    // A window manager may put the window inside a frame. The window is viewable only once its
    // ancestors are mapped too, and mapping the frame sends no event to the window itself, so the
    // parent is watched as well unless it is the root.
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    if (tree && tree->parent != m_root)
        xcb_change_window_attributes(m_connection, tree->parent, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
}

bool XClients::hasViewableMainWindow(pid_t pid)
{
    for (const xcb_window_t window : managedWindows()) {
        if (ownerOf(window) != pid || isSplash(window))
            continue;
        // Events are requested before the state is read, so a mapping that falls between the two
        // is still reported.
        watch(window);
        if (isViewable(window))
            return true;
    }
    return false;
}

bool XClients::hasWindowOf(pid_t pid)
{
    const std::vector<xcb_window_t> windows = managedWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [&](xcb_window_t window) { return ownerOf(window) == pid; });
}

void XClients::waitForChange(int milliseconds)
{
    pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    poll(&descriptor, 1, milliseconds);
    // The events' contents don't matter, as the caller asks its question again anyway. Each one is
    // malloc'ed and must be freed here.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
        std::free(event);
}

}  // namespace quorvel::bench
