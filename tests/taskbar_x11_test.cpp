#include "content/app.h"
#include "content/error_catalogue.h"
#include "main/form1.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/shell.h"
#include "platform/taskbar.h"
#include "support/fixture.h"
#include "viewers/frmAbout.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// The taskbar on a real X server: run with QT_QPA_PLATFORM=xcb on a server without visible
// docks, for example `QT_QPA_PLATFORM=xcb xvfb-run -a taskbar_x11_test`, with or without a
// window manager. A separate connection plays the desktop's panel program and creates the
// dock windows. Under a window manager mapping is asynchronous, hence the waits.

using namespace vxp;

namespace {

class PanelProgram
{
public:
    PanelProgram()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_typeAtom = atom("_NET_WM_WINDOW_TYPE");
        m_dockAtom = atom("_NET_WM_WINDOW_TYPE_DOCK");
        m_normalAtom = atom("_NET_WM_WINDOW_TYPE_NORMAL");
    }
    ~PanelProgram() { xcb_disconnect(m_connection); }

    bool connected() const { return !xcb_connection_has_error(m_connection); }

    // A window of the given type (XCB_ATOM_NONE: none) under parent (0: the root).
    xcb_window_t createWindow(xcb_atom_t type, bool mapped, xcb_window_t parent = 0)
    {
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window,
                          parent ? parent : m_screen->root, 0, 0, 200, 30, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual, 0, nullptr);
        if (type != XCB_ATOM_NONE)
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, m_typeAtom,
                                XCB_ATOM_ATOM, 32, 1, &type);
        if (mapped)
            xcb_map_window(m_connection, window);
        sync();
        return window;
    }

    bool isMapped(xcb_window_t window)
    {
        auto *reply = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        const bool mapped = reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
        std::free(reply);
        return mapped;
    }

    void destroy(xcb_window_t window)
    {
        xcb_destroy_window(m_connection, window);
        sync();
    }

    // Waits until the server has carried out everything sent so far.
    void sync()
    {
        std::free(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    // Waits (a window manager maps asynchronously) until the window's state is as wanted.
    bool becomes(xcb_window_t window, bool mapped)
    {
        return QTest::qWaitFor([&] { return isMapped(window) == mapped; }, 3000);
    }

    // True when a window manager runs (it names its check window on the root).
    bool hasWindowManager()
    {
        const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
        auto *reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, m_screen->root, check, XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        const bool found = reply && xcb_get_property_value_length(reply) > 0;
        std::free(reply);
        return found;
    }

    xcb_window_t parentOf(xcb_window_t window)
    {
        auto *reply
            = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
        const xcb_window_t parent = reply ? reply->parent : 0;
        std::free(reply);
        return parent;
    }
    xcb_window_t root() const { return m_screen->root; }

    // True when a mapped dock window stands among the roots' children or one level below.
    bool hasMappedDock()
    {
        const xcb_window_t root = m_screen->root;
        for (xcb_window_t top : children(root)) {
            if (isMappedDock(top))
                return true;
            for (xcb_window_t below : children(top)) {
                if (isMappedDock(below))
                    return true;
            }
        }
        return false;
    }

    xcb_atom_t dock() const { return m_dockAtom; }
    xcb_atom_t normal() const { return m_normalAtom; }

private:
    std::vector<xcb_window_t> children(xcb_window_t window)
    {
        auto *reply
            = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
        std::vector<xcb_window_t> result;
        if (reply) {
            const xcb_window_t *first = xcb_query_tree_children(reply);
            result.assign(first, first + xcb_query_tree_children_length(reply));
        }
        std::free(reply);
        return result;
    }

    bool isMappedDock(xcb_window_t window)
    {
        auto *reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, window, m_typeAtom, XCB_ATOM_ATOM, 0, 32), nullptr);
        bool dock = false;
        if (reply && reply->format == 32) {
            const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            const int count = xcb_get_property_value_length(reply) / 4;
            dock = std::find(atoms, atoms + count, m_dockAtom) != atoms + count;
        }
        std::free(reply);
        return dock && isMapped(window);
    }

    xcb_atom_t atom(const char *name)
    {
        auto *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_screen_t *m_screen = nullptr;
    xcb_atom_t m_typeAtom = XCB_ATOM_NONE;
    xcb_atom_t m_dockAtom = XCB_ATOM_NONE;
    xcb_atom_t m_normalAtom = XCB_ATOM_NONE;
};

} // namespace

class TaskbarX11Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X server (QT_QPA_PLATFORM=xcb)";
        ASSERT_TRUE(m_panel.connected());
        // Never hide the panels of someone's desktop.
        if (m_panel.hasMappedDock())
            GTEST_SKIP() << "the X server shows dock windows already";
        m_before = findTaskbarWindow(); // a window manager may keep a hidden one
    }

    PanelProgram m_panel;
    TaskbarHandle m_before = 0;
};

TEST_F(TaskbarX11Test, HidesTheDocksAndShowsAgainOnlyThoseItHid)
{
    EXPECT_FALSE(showTaskbarWindow(0, false));

    const xcb_window_t topPanel = m_panel.createWindow(m_panel.dock(), true);
    const xcb_window_t bottomPanel = m_panel.createWindow(m_panel.dock(), true);
    const xcb_window_t withdrawnPanel = m_panel.createWindow(m_panel.dock(), false);
    const xcb_window_t ordinary = m_panel.createWindow(m_panel.normal(), true);
    for (xcb_window_t window : {topPanel, bottomPanel, ordinary})
        ASSERT_TRUE(m_panel.becomes(window, true));
    std::printf("window manager: %s; a dock's parent is %s\n",
                m_panel.hasWindowManager() ? "yes" : "no",
                m_panel.parentOf(topPanel) == m_panel.root() ? "the root" : "a frame");

    const TaskbarHandle handle = findTaskbarWindow();
    EXPECT_NE(handle, 0u);
    if (m_before == 0) {
        EXPECT_EQ(handle, topPanel); // the lowest in the stacking order
    }

    EXPECT_TRUE(showTaskbarWindow(handle, false));
    EXPECT_TRUE(m_panel.becomes(topPanel, false));
    EXPECT_TRUE(m_panel.becomes(bottomPanel, false));
    EXPECT_FALSE(m_panel.isMapped(withdrawnPanel));
    EXPECT_TRUE(m_panel.isMapped(ordinary));
    EXPECT_FALSE(showTaskbarWindow(handle, false)); // nothing left to hide
    // Looked up anew while hidden, the taskbar is still found.
    EXPECT_NE(findTaskbarWindow(), 0u);

    // A panel that went away meanwhile is skipped quietly.
    m_panel.destroy(topPanel);
    EXPECT_TRUE(showTaskbarWindow(handle, true));
    EXPECT_TRUE(m_panel.becomes(bottomPanel, true));
    EXPECT_FALSE(m_panel.isMapped(withdrawnPanel)); // this program did not hide it
    EXPECT_FALSE(showTaskbarWindow(handle, true)); // nothing left to show

    for (xcb_window_t window : {bottomPanel, withdrawnPanel, ordinary})
        m_panel.destroy(window);
    EXPECT_EQ(findTaskbarWindow(), m_before);
}

TEST_F(TaskbarX11Test, LooksOneLevelBelowTheTopLevelWindows)
{
    if (m_panel.hasWindowManager())
        GTEST_SKIP() << "a window manager would put its own frame around the test's frame";
    const xcb_window_t frame = m_panel.createWindow(XCB_ATOM_NONE, true);
    const xcb_window_t framedPanel = m_panel.createWindow(m_panel.dock(), true, frame);
    const xcb_window_t deepPanel = m_panel.createWindow(m_panel.dock(), true, framedPanel);

    const TaskbarHandle handle = findTaskbarWindow();
    EXPECT_EQ(handle, framedPanel);
    EXPECT_TRUE(showTaskbarWindow(handle, false));
    EXPECT_FALSE(m_panel.isMapped(framedPanel));
    EXPECT_TRUE(m_panel.isMapped(frame));
    EXPECT_TRUE(m_panel.isMapped(deepPanel)); // two levels down: not looked at
    EXPECT_TRUE(showTaskbarWindow(handle, true));
    EXPECT_TRUE(m_panel.isMapped(framedPanel));
    m_panel.destroy(frame);
    EXPECT_EQ(findTaskbarWindow(), 0u);
}

// However the program ends, the docks that "HideStatusBar" hid are shown again.
class TaskbarEndingTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X server (QT_QPA_PLATFORM=xcb)";
        ASSERT_TRUE(m_panel.connected());
        if (m_panel.hasMappedDock())
            GTEST_SKIP() << "the X server shows dock windows already";
        tree.addPhotos(QStringLiteral("67"), 2);
        // The clock stands still: the resizes that hiding the docks causes stay the
        // program's own however late they arrive.
        vxp::setTickSource([] { return qint64(100000); });
    }

    PanelProgram m_panel;
};

TEST_F(TaskbarEndingTest, EveryEndingShowsTheHiddenDocksAgain)
{
    struct Case
    {
        const char *ending;
        void (*end)(Form1 &f);
    };
    const Case cases[] = {
        {"the Exit button", [](Form1 &f) { f.cmdExit_Click(); }},
        {"the Exit menu entry", [](Form1 &f) { f.mnuExit_Click(); }},
        // The window manager's close request, handed straight to the window (the test's
        // exception must not pass through Qt's event delivery).
        {"the window manager",
         [](Form1 &f) {
             QCloseEvent close;
             static_cast<QObject &>(f).event(&close);
         }},
        {"Cancel on a catalogue question",
         [](Form1 &) {
             S().ErrorCode = QStringLiteral("ER001");
             ShowErrorMessage(ErrorPending::Yes);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ending);
        App::reset();
        const xcb_window_t panel = m_panel.createWindow(m_panel.dock(), true);
        ASSERT_TRUE(m_panel.becomes(panel, true));
        Form1 &f = startOnDisc();
        f.mnuHideStatus_Click();
        ASSERT_EQ(f.mnuHideStatus->text(), QStringLiteral("ShowStatusBar"));
        ASSERT_TRUE(m_panel.becomes(panel, false));
        answerNext(vxp::vbCancel);
        EXPECT_THROW(c.end(f), ProgramEnded);
        EXPECT_TRUE(m_panel.becomes(panel, true));
        m_panel.destroy(panel);
    }
}

// The maker's web pages, from the Help menu or from the About box, show the docks that
// "HideStatusBar" hid before the browser opens.
TEST_F(TaskbarEndingTest, WebPagesShowTheHiddenDocksAgain)
{
    struct Case
    {
        const char *route;
        void (*open)(Form1 &f);
    };
    const Case cases[] = {
        {"Visit the Zentrel Software Website", [](Form1 &f) { f.mnuZLSoftware->trigger(); }},
        {"Register On-line", [](Form1 &f) { f.mnuRegisterOL->trigger(); }},
        {"the About box's web button",
         [](Form1 &f) {
             vxp::setModalHook([](QWidget *window) {
                 auto *about = qobject_cast<frmAbout *>(window);
                 ASSERT_NE(about, nullptr);
                 QTest::mouseClick(about->SSCommand2, Qt::LeftButton);
                 QTest::mouseClick(about->SSCommand1, Qt::LeftButton);
             });
             f.mnuAbout->trigger();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route);
        App::reset();
        const xcb_window_t panel = m_panel.createWindow(m_panel.dock(), true);
        ASSERT_TRUE(m_panel.becomes(panel, true));
        Form1 &f = startOnDisc();
        f.mnuHideStatus_Click();
        ASSERT_TRUE(m_panel.becomes(panel, false));
        bool mappedWhenOpened = false;
        QStringList opened;
        vxp::setWebOpener([&](const QUrl &url) {
            opened.append(url.toString());
            m_panel.sync();
            mappedWhenOpened = m_panel.becomes(panel, true);
            return true;
        });
        c.open(f);
        EXPECT_EQ(opened.size(), 1);
        EXPECT_TRUE(mappedWhenOpened);
        EXPECT_TRUE(m_panel.becomes(panel, true));
        vxp::setWebOpener(nullptr);
        m_panel.destroy(panel);
    }
}
