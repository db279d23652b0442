#include "data/sales/sales_row_log.h"

#include "core/date_helpers.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace orvel {

namespace {

constexpr TableNames kLogNames{"MYYNTIRIVILOG", "MYYNRIVIID;AIKALEIMA", "", "Myyntirivi lokirivi"};
constexpr TableNames kDefNames{"MYYNTIRIVIDEF", "MYYNRIVIID", "", "Myyntirivi määritysrivi"};

constexpr double kMillisecondInDays = 1.0 / 86400000.0;
constexpr qint64 kMillisecondsInDay = 86400000;
// Every change of a zone's offset in today's rules falls on a quarter hour of
// UTC (the offsets are whole quarter hours and the changes come at whole
// local quarter hours), so one look-up serves the whole quarter.
constexpr qint64 kOffsetSlotMs = 15 * 60 * 1000;

template <typename Row> ColumnBinding<Row> NotNull(ColumnBinding<Row> binding) {
    binding.column.notNull = true;
    return binding;
}

} // namespace

double NextLogStamp() {
    static std::mutex guard;
    static double last = 0;
    // The local offset is looked up once per quarter hour: each look-up reads
    // the system's time zone again (a stat of /etc/localtime), and a save
    // stamps a log row for each of its rows.
    static qint64 offsetSlot = -1;
    static qint64 offsetMs = 0;
    const qint64 utc = QDateTime::currentMSecsSinceEpoch();
    std::lock_guard lock(guard);
    if (utc / kOffsetSlotMs != offsetSlot) {
        offsetSlot = utc / kOffsetSlotMs;
        offsetMs = QDateTime::fromMSecsSinceEpoch(utc).offsetFromUtc() * qint64{1000};
    }
    const qint64 local = utc + offsetMs;
    static const int epochDay = DateToDayNumber(QDate(1970, 1, 1));
    const double days = epochDay + static_cast<double>(local / kMillisecondsInDay) +
                        static_cast<double>(local % kMillisecondsInDay) * kMillisecondInDays;
    last = std::max(days, last + kMillisecondInDays);
    return last;
}

const TableDeclaration<DO3Myynrivilog>& MyyntirivilogDeclaration() {
    using R = DO3Myynrivilog;
    using C = Columns<R>;
    auto stamp = NotNull(C::DateTime("AIKALEIMA", &R::AIKALEIMA));
    stamp.write = [](const R&, store::Field field, std::int32_t) { field.SetDateTime(NextLogStamp()); };
    // The stored stamp is the time of the write, not the member.
    stamp.same = nullptr;
    static const TableDeclaration<R> table(
        "MYYNTIRIVILOG",
        {C::Key("MYYNRIVIID"), std::move(stamp), C::Integer("MYYNLISTA", &R::MYYNLISTA, kNotNull),
         C::Integer("MYYNLISTAORG", &R::MYYNLISTAORG, kNotNull),
         C::Integer("MYYNRIVIIDORG", &R::MYYNRIVIIDORG, kNotNull), C::SmallInt("AKTIVITEETTI", &R::AKTIVITEETTI),
         C::Float("MAARATILAT", &R::MAARATILAT), C::Float("MAARATOIM", &R::MAARATOIM),
         C::Float("MAARAJALK", &R::MAARAJALK), C::Float("MAARAPERUTTU", &R::MAARAPERUTTU), C::Stamp()},
        {store::MakeIndex("PK_MYYNTIRIVILOG", "MYYNRIVIID;AIKALEIMA", true, true)});
    return table;
}

TDA3Myyntirivilog::TDA3Myyntirivilog(TVEK3Database* database, bool open)
    : NamedTable(kLogNames, MyyntirivilogDeclaration(), database, open) {}

const TableDeclaration<DO3Myynrivilog>& MyyntirividefDeclaration() {
    using R = DO3Myynrivilog;
    using C = Columns<R>;
    // The member is a date-time value; the column keeps its day.
    auto delivery = declaration_detail::Member<R>(
        store::DateColumn(QStringLiteral("TOIMPAIVA")), &R::TOIMPAIVA,
        [](const store::Field& f) { return static_cast<double>(f.AsDate()); },
        [](double v) { return store::DayValue(static_cast<int>(std::trunc(v))); },
        [](int seed) { return 45000.0 + seed; });
    static const TableDeclaration<R> table("MYYNTIRIVIDEF",
                                           {C::Key("MYYNRIVIID"), C::Integer("LISTA", &R::LISTA, kNotNull),
                                            C::Float("MAARATILAT", &R::MAARATILAT), std::move(delivery), C::Stamp()},
                                           {store::MakeIndex("PK_MYYNTIRIVIDEF", "MYYNRIVIID", true, true)});
    return table;
}

TDA3Myyntirividef::TDA3Myyntirividef(TVEK3Database* database, bool open)
    : NamedTable(kDefNames, MyyntirividefDeclaration(), database, open) {}

} // namespace orvel
