#pragma once

// The one path for changes to the page. Every change to the page document is
// applied through PageChanges, which then announces what changed: a box slot
// and the part of it, the page's own settings, or the whole page (New, Open).
// The canvas, the panels, the preview and everything built on top of them
// (undo, recovery, the page check) follow these announcements; nothing else
// tells a window that the page changed.

#include <QObject>

#include <utility>

namespace velmora {

class PageDocument;

enum class ChangedPart {
    Box,          // the box's position, size, font, colours, spacing, border, order...
    Story,        // the box's story
    Presence,     // the box was added or deleted
    PageSettings, // background, title, link styles, guides
    WholePage,    // a new page or an opened file
};

struct PageChange {
    ChangedPart part = ChangedPart::WholePage;
    int slot = 0; // 1..24 for a box; 0 for the page's settings and the whole page

    static PageChange box(int slot) { return {ChangedPart::Box, slot}; }
    static PageChange story(int slot) { return {ChangedPart::Story, slot}; }
    static PageChange presence(int slot) { return {ChangedPart::Presence, slot}; }
    static PageChange pageSettings() { return {ChangedPart::PageSettings, 0}; }
    static PageChange wholePage() { return {ChangedPart::WholePage, 0}; }

    bool operator==(const PageChange &) const = default;
};

class PageChanges : public QObject
{
    Q_OBJECT
public:
    explicit PageChanges(PageDocument &doc, QObject *parent = nullptr) : QObject(parent), m_doc(doc) {}

    // Applies `edit` to the document, then announces `change`.
    template <class Edit>
    void apply(PageChange change, Edit &&edit)
    {
        std::forward<Edit>(edit)(m_doc);
        announce(change);
    }

    // Announces a change that a rule of the core has just applied.
    void announce(PageChange change) { emit changed(change); }

signals:
    void changed(velmora::PageChange change);

private:
    PageDocument &m_doc;
};

} // namespace velmora
