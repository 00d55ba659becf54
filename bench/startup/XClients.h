#pragma once

#include <xcb/xcb.h>

#include <sys/types.h>

#include <vector>

namespace quorvel::bench {

/// The windows a window manager manages on an X display, as seen by one
/// connection that is woken by every change of their list and of their
/// frames' mapping.
class XClients {
public:
    XClients();
    ~XClients();
    XClients(const XClients&) = delete;
    XClients& operator=(const XClients&) = delete;

    bool connected() const { return m_connection != nullptr; }

    /// Whether a window of process \a pid that is not a splash screen is
    /// mapped and viewable (its frame mapped too).
    bool hasViewableMainWindow(pid_t pid);
    /// Whether any managed window still belongs to process \a pid.
    bool hasWindowOf(pid_t pid);
    /// Waits up to \a milliseconds for an event of interest, then drops the
    /// events that came.
    void waitForChange(int milliseconds);

private:
    std::vector<xcb_window_t> managedWindows();
    pid_t ownerOf(xcb_window_t window);
    bool isSplash(xcb_window_t window);
    bool isViewable(xcb_window_t window);
    /// Asks to be woken when \a window or the frame around it is mapped.
    void watch(xcb_window_t window);
    xcb_atom_t atom(const char* name);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_clientList = 0;
    xcb_atom_t m_pid = 0;
    xcb_atom_t m_windowType = 0;
    xcb_atom_t m_splashType = 0;
    std::vector<xcb_window_t> m_watched;
};

}  // namespace quorvel::bench
