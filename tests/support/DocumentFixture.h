#pragma once

// Small helpers for tests that prepare a page document by field name.

#include "core/document/EditSession.h"
#include "core/document/PageDocument.h"
#include "core/htmlpage/PageWriter.h"
#include "core/projectfile/TextEncoding.h"

#include <QStringList>
#include <QtGlobal>

#include <memory>

namespace velmora::testing {

// A document as it is right after start-up. Documents are large and not
// copyable, so tests keep them on the heap.
inline std::unique_ptr<PageDocument> startDocument()
{
    auto doc = std::make_unique<PageDocument>();
    applyStartValues(*doc);
    return doc;
}

// Applies "Name=value" assignments; Booleans are written "true"/"false".
inline void setFields(PageDocument &doc, const QStringList &assignments)
{
    for (const QString &a : assignments) {
        const qsizetype eq = a.indexOf(u'=');
        const QString name = a.left(eq);
        const QString value = a.mid(eq + 1);
        const auto f = doc.field(name);
        if (eq < 0 || !f)
            qFatal("bad assignment in test: %s", qPrintable(a));
        switch (f->type()) {
        case FieldType::Text: f->text() = value; break;
        case FieldType::Int16: f->int16() = qint16(value.toInt()); break;
        case FieldType::Int32: f->int32() = value.toInt(); break;
        case FieldType::Single: f->single() = value.toFloat(); break;
        case FieldType::Boolean: f->boolean() = value == u"true"; break;
        }
    }
}

// Every field as "name=value", for before/after comparisons.
inline QStringList snapshot(PageDocument &doc)
{
    QStringList out;
    for (const QString &name : PageDocument::fieldNames())
        out << name + u'=' + doc.field(name)->toString();
    return out;
}

// The same for the document and the editing state beside it.
inline QStringList snapshot(PageDocument &doc, EditSession &session)
{
    QStringList out = snapshot(doc);
    for (const QString &name : EditSession::fieldNames())
        out << name + u'=' + session.field(name)->toString();
    return out;
}

// The bytes of the page the document makes.
inline QByteArray pageBytes(const PageDocument &doc)
{
    return encodePageText(writePage(doc));
}

} // namespace velmora::testing
