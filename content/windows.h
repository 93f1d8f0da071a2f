#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

// A window known to the lower layers by an interface declares it in that interface
// (`using WindowInterface = MainView;`) and is asked for only through it: its own class,
// which inherits the declaration, is no window type, so `Windows::get<Form1>()` does not
// compile (it would build a second main window beside the one of the interface's slot).
template<typename W>
concept WindowType = !requires
{
    typename W::WindowInterface;
}
|| std::is_same_v<typename W::WindowInterface, W>;

// Each window of the program exists at most once. Referring to a window loads it: it is
// created and its load step runs. Unloading takes it out of its slot at once and destroys
// it once the event loop has left its handlers, so a window can close itself from inside
// one of its own handlers.
class Windows
{
public:
    // The window of type W, loaded on first reference.
    template<WindowType W> static W &get()
    {
        Slot &slot = slotOf(typeid(W));
        if (!slot.widget) {
            W *window = create<W>();
            slot.object = window;
            slot.widget = widgetOf(window);
            if constexpr (ClosesOnSelection<W>)
                slot.closesOnSelection = true;
            if constexpr (requires { window->Form_Load(); })
                window->Form_Load();
        }
        return *static_cast<W *>(slot.object);
    }

    // The window when it is loaded, else nullptr; never loads it.
    template<WindowType W> static W *ifLoaded()
    {
        Slot &slot = slotOf(typeid(W));
        return slot.widget ? static_cast<W *>(slot.object) : nullptr;
    }

    template<WindowType W> static bool isLoaded() { return ifLoaded<W>() != nullptr; }

    template<WindowType W> static void unload()
    {
        if (W *window = ifLoaded<W>()) {
            if constexpr (requires { window->prepareUnload(); })
                window->prepareUnload();
        }
        release(slotOf(typeid(W)));
    }

    // An interface type is created by the factory that its implementation provides. Each
    // program registers its windows at start with one call (registerWindows() of main/,
    // registerViewerWindows() of viewers/); an empty factory withdraws the window.
    template<WindowType W> static void provide(std::function<W *()> factory)
    {
        Slot &slot = slotOf(typeid(W));
        if (factory)
            slot.factory = [factory] { return static_cast<void *>(factory()); };
        else
            slot.factory = nullptr;
    }

    // Whether a factory is registered for the interface type W.
    template<WindowType W> static bool isProvided() { return bool(slotOf(typeid(W)).factory); }

    // Unloads the viewers that a new selection closes (those that declare
    // `static constexpr bool ClosesOnSelection = true`).
    static void closeViewers();
    // Destroys every window at once (the end of a run, tests).
    static void destroyAll();

private:
    struct Slot
    {
        QPointer<QWidget> widget;
        void *object = nullptr;
        bool closesOnSelection = false;
        std::function<void *()> factory;
    };

    template<typename W> static constexpr bool ClosesOnSelection = requires
    {
        W::ClosesOnSelection;
    };

    template<typename W> static W *create()
    {
        if constexpr (std::is_abstract_v<W>) {
            Slot &slot = slotOf(typeid(W));
            if (!slot.factory)
                notRegistered(typeid(W));
            return static_cast<W *>(slot.factory());
        } else {
            return new W;
        }
    }

    template<typename W> static QWidget *widgetOf(W *window)
    {
        if constexpr (std::is_base_of_v<QWidget, W>)
            return window;
        else
            return window->form();
    }

    // Stops the program with a message that names the window nobody registered.
    [[noreturn]] static void notRegistered(std::type_index type);
    static std::unordered_map<std::type_index, Slot> &table();
    static Slot &slotOf(std::type_index type);
    static void release(Slot &slot);
};
