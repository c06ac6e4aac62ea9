#pragma once

// Small helpers for tests that prepare a page document by field name.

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

// Every field of one document into another.
inline void copyFields(PageDocument &from, PageDocument &to)
{
    for (const QString &name : PageDocument::fieldNames()) {
        const FieldRef a = *from.field(name);
        const FieldRef b = *to.field(name);
        switch (a.type()) {
        case FieldType::Text: b.text() = a.text(); break;
        case FieldType::Int16: b.int16() = a.int16(); break;
        case FieldType::Int32: b.int32() = a.int32(); break;
        case FieldType::Single: b.single() = a.single(); break;
        case FieldType::Boolean: b.boolean() = a.boolean(); break;
        }
    }
}

// The bytes of the page the document makes, written from a copy: the page
// writer fills in a blank title in the document it writes.
inline QByteArray pageBytes(PageDocument &doc)
{
    auto copy = std::make_unique<PageDocument>();
    copyFields(doc, *copy);
    FilePrep(*copy);
    return encodePageText(copy->HTMLOut);
}

} // namespace velmora::testing
