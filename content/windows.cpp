/*
 * Holds the one slot table behind the Windows registry, with the steps that need no template:
 * finding a slot, stopping on an unregistered window, and the two ways of closing. release hides a
 * window and defers its deletion, while destroyAll deletes every window at once.
 */
#include "content/windows.h"

#include <QtGlobal>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <unordered_map>

std::unordered_map<std::type_index, Windows::Slot> &Windows::table()
{
    // Created on first use, so the table exists before any registration call.
    static std::unordered_map<std::type_index, Slot> slotsByType;
    return slotsByType;
}

void Windows::notRegistered(std::type_index type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    qFatal("The window %s is used but none is registered for it: the program's main() must "
           "call registerWindows() (or registerViewerWindows() without the main window) "
           "before it opens a window.",
           status == 0 && name ? name.get() : type.name());
}

Windows::Slot &Windows::slotOf(std::type_index type)
{
    // An unknown type gets an empty slot, so every lookup yields one.
    return table()[type];
}

void Windows::release(Slot &slot)
{
    QWidget *window = slot.widget;
    // The slot is cleared before the window goes, so the next get builds a new window.
    slot.widget = nullptr;
    slot.object = nullptr;
    if (window) {
        window->hide();
        window->deleteLater();
    }
}

void Windows::closeViewers()
{
    // A window that is not open stays closed: it is not loaded in order to be closed.
    for (auto &entry : table()) {
        if (entry.second.closesOnSelection && entry.second.widget)
            release(entry.second);
    }
}

void Windows::destroyAll()
{
    for (auto &entry : table()) {
        QWidget *window = entry.second.widget;
        entry.second.widget = nullptr;
        entry.second.object = nullptr;
        // The guarded pointer is null for a window already destroyed, and deleting null does
        // nothing.
        delete window;
    }
}
