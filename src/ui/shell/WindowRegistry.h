#pragma once

// The child windows that are loaded, one per kind. A window is loaded on its
// first use after start or after it was unloaded (closed): then it is built
// afresh, controls in their design state, with its load steps.

#include "ui/shell/ChildWindow.h"

#include <QPointer>

#include <typeindex>
#include <unordered_map>

namespace velmora {

class WindowContext;

class WindowRegistry
{
public:
    template <class W>
    W &get(WindowContext &context)
    {
        QPointer<ChildWindow> &loaded = m_windows[std::type_index(typeid(W))];
        if (!loaded || loaded->isUnloaded())
            loaded = new W(context);
        return static_cast<W &>(*loaded);
    }

    // The window when it is loaded (shown or hidden), otherwise null.
    template <class W>
    W *ifLoaded() const
    {
        auto it = m_windows.find(std::type_index(typeid(W)));
        if (it == m_windows.end() || !it->second || it->second->isUnloaded())
            return nullptr;
        return static_cast<W *>(it->second.data());
    }

    // Closes (unloads) the window when it is loaded.
    template <class W>
    void unload()
    {
        if (W *w = ifLoaded<W>())
            w->close();
    }

private:
    std::unordered_map<std::type_index, QPointer<ChildWindow>> m_windows;
};

} // namespace velmora
