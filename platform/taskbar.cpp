#include "platform/taskbar.h"

#include "platform/msgbox.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace vxp {

namespace {

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template<typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

// The dock windows that this program unmapped, to be mapped again on the next show.
std::vector<xcb_window_t> &hiddenDocks()
{
    static std::vector<xcb_window_t> windows;
    return windows;
}

// Qt's own connection to the X server; null on every other platform.
xcb_connection_t *xcbConnection()
{
    if (!qGuiApp)
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t existingAtom(xcb_connection_t *c, const char *name)
{
    const auto cookie = xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name);
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The children of a window; errors (a window that went away meanwhile) give an empty list
// and never reach Qt's event queue.
std::vector<xcb_window_t> childrenOf(xcb_connection_t *c, xcb_query_tree_cookie_t cookie)
{
    xcb_generic_error_t *error = nullptr;
    XcbReply<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(c, cookie, &error));
    std::free(error);
    if (!reply)
        return {};
    const xcb_window_t *first = xcb_query_tree_children(reply.get());
    return std::vector<xcb_window_t>(first, first + xcb_query_tree_children_length(reply.get()));
}

// Every window among the roots' children and one level below them whose window type
// list holds the dock type, in stacking order.
std::vector<xcb_window_t> dockWindows(xcb_connection_t *c)
{
    const xcb_atom_t typeAtom = existingAtom(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dockAtom = existingAtom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    if (typeAtom == XCB_ATOM_NONE || dockAtom == XCB_ATOM_NONE)
        return {};

    std::vector<xcb_window_t> candidates;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
        const std::vector<xcb_window_t> tops = childrenOf(c, xcb_query_tree(c, it.data->root));
        std::vector<xcb_query_tree_cookie_t> cookies;
        cookies.reserve(tops.size());
        for (xcb_window_t top : tops)
            cookies.push_back(xcb_query_tree(c, top));
        for (std::size_t i = 0; i < tops.size(); ++i) {
            candidates.push_back(tops[i]);
            const std::vector<xcb_window_t> below = childrenOf(c, cookies[i]);
            candidates.insert(candidates.end(), below.begin(), below.end());
        }
    }

    std::vector<xcb_get_property_cookie_t> cookies;
    cookies.reserve(candidates.size());
    for (xcb_window_t window : candidates)
        cookies.push_back(xcb_get_property(c, 0, window, typeAtom, XCB_ATOM_ATOM, 0, 32));
    std::vector<xcb_window_t> docks;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        xcb_generic_error_t *error = nullptr;
        XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookies[i], &error));
        std::free(error);
        if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM)
            continue;
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
        if (std::find(atoms, atoms + count, dockAtom) != atoms + count)
            docks.push_back(candidates[i]);
    }
    return docks;
}

bool isMapped(xcb_connection_t *c, xcb_window_t window)
{
    xcb_generic_error_t *error = nullptr;
    XcbReply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error));
    std::free(error);
    return reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
}

// Sends a request and waits for its outcome, so that a window that has gone away meanwhile
// gives no error in Qt's event queue.
bool succeeded(xcb_connection_t *c, xcb_void_cookie_t cookie)
{
    xcb_generic_error_t *error = xcb_request_check(c, cookie);
    std::free(error);
    return error == nullptr;
}

// Maps again every dock window that this program unmapped; true when one was shown.
bool showHiddenDocks(xcb_connection_t *c)
{
    std::vector<xcb_window_t> &hidden = hiddenDocks();
    bool acted = false;
    for (xcb_window_t window : hidden)
        acted = succeeded(c, xcb_map_window_checked(c, window)) || acted;
    hidden.clear();
    xcb_flush(c);
    return acted;
}

// However the program ends, the docks that it hid come back.
void showHiddenDocksAtProgramEnd()
{
    static const bool registered = [] {
        atProgramEnd([] {
            if (xcb_connection_t *c = xcbConnection(); c && !hiddenDocks().empty())
                showHiddenDocks(c);
        });
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

TaskbarHandle findTaskbarWindow()
{
    xcb_connection_t *c = xcbConnection();
    if (!c)
        return 0;
    const std::vector<xcb_window_t> docks = dockWindows(c);
    return docks.empty() ? 0 : docks.front();
}

bool showTaskbarWindow(TaskbarHandle handle, bool show)
{
    xcb_connection_t *c = xcbConnection();
    if (!c || handle == 0)
        return false;

    if (show)
        return showHiddenDocks(c);
    std::vector<xcb_window_t> &hidden = hiddenDocks();
    bool acted = false;
    for (xcb_window_t window : dockWindows(c)) {
        if (!isMapped(c, window))
            continue;
        if (succeeded(c, xcb_unmap_window_checked(c, window))) {
            if (std::find(hidden.begin(), hidden.end(), window) == hidden.end())
                hidden.push_back(window);
            acted = true;
        }
    }
    if (acted)
        showHiddenDocksAtProgramEnd();
    xcb_flush(c);
    return acted;
}

} // namespace vxp
