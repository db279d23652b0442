/*
 * Turns the variants of list rows into numbers, dates and shown text. A dataset's default Text
 * passes its Value through FormatListValue, which leans on ListDate and, through it, ListNumber.
 * MemoryList supplies such rows from plain lists.
 */
#include "list_print/list_grid.h"

#include <QDate>

#include <cmath>

namespace orvel {

namespace {

// Day 2 is therefore 1.1.1900.
const QDate kEpoch(1899, 12, 30);

} // namespace

int ColumnWidthFromCharacters(int characters, int pointSize) {
    // An average character of a sans-serif font is about half its em.
    const double em = pointSize * 96.0 / 72.0;
    // 10 characters at 9 pt: the em is 12 pixels, so 10 * 12 * 0.55 + 6 = 72.
    return static_cast<int>(std::lround(characters * em * 0.55 + 6));
}

QString ListDataset::Text(int column, const ListColumn& format) const {
    return FormatListValue(Value(column), format);
}

double ListNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        return value.toDouble();
    case QMetaType::QString: {
        QString text = value.toString().trimmed();
        // "1 234,5" reads as 1234.5; text that still does not parse gives 0.
        text.remove(u' ');
        text.replace(u',', u'.');
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok ? number : 0.0;
    }
    default:
        return 0.0;
    }
}

QDate ListDate(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const double day = ListNumber(value);
    // Zero, and with it anything ListNumber cannot read, means no date. The floor drops the time
    // of day: 2.75 is 1.1.1900.
    return day == 0 ? QDate() : kEpoch.addDays(static_cast<qint64>(std::floor(day)));
}

QString FormatListValue(const QVariant& value, const ListColumn& column) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (column.kind) {
    case ColumnKind::Number: {
        if (value.typeId() == QMetaType::QString)
            return value.toString();
        QString text = QString::number(value.toDouble(), 'f', std::clamp(column.decimals, 0, 10));
        text.replace(u'.', u',');
        return text;
    }
    case ColumnKind::Date: {
        const QDate date = ListDate(value);
        return date.isValid() ? date.toString(QStringLiteral("d.M.yyyy")) : QString();
    }
    case ColumnKind::Text:
        break;
    }
    return value.toString();
}

bool MemoryList::First() {
    current_ = 0;
    return !rows.isEmpty();
}

bool MemoryList::Next() {
    // After the last row current_ equals rows.size(), where Value answers with an invalid variant.
    ++current_;
    return current_ < rows.size();
}

QVariant MemoryList::Value(int column) const {
    if (current_ < 0 || current_ >= rows.size())
        return {};
    // A row shorter than the column list also gives an invalid variant here.
    return rows[current_].value(column);
}

} // namespace orvel
