#include "content/windows.h"

#include <unordered_map>

std::unordered_map<std::type_index, Windows::Slot> &Windows::table()
{
    static std::unordered_map<std::type_index, Slot> slotsByType;
    return slotsByType;
}

Windows::Slot &Windows::slotOf(std::type_index type)
{
    return table()[type];
}

void Windows::release(Slot &slot)
{
    QWidget *window = slot.widget;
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
        delete window;
    }
}
