#pragma once
// A bound value's type and whether it is SQL NULL, read in place. Each value
// bound is asked both several times a run (its integer type for the
// translation, its fit into its column, its binding), and QVariant answers
// typeId() and isNull() each with a call into Qt.
#include <QVariant>

namespace db {

struct BoundKind {
    int type = QMetaType::UnknownType;
    bool null = true; // as QVariant::isNull() says
};

inline BoundKind boundKind(const QVariant& v)
{
    const QVariant::Private& d = v.data_ptr();
    const int type = d.typeId();
    switch (type) {
    // None of these is a pointer, so null is the variant's own flag (set for
    // a variant made of the type alone, as a null field's is).
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QByteArray: return {type, bool(d.is_null)};
    default: return {type, v.isNull()};
    }
}

// A bound value's code in the integer types a translation is made for
// (boundIntegerTypes): 'i' an int, 's' a short (a smallint), '-' a null or any
// other value, whose range is its own.
inline char integerTypeCode(BoundKind kind)
{
    if (kind.null)
        return '-';
    return kind.type == QMetaType::Int ? 'i' : kind.type == QMetaType::Short ? 's' : '-';
}

// The value of a variant known to hold T.
template <typename T>
const T& boundAs(const QVariant& v)
{
    return *static_cast<const T*>(v.constData());
}

} // namespace db
