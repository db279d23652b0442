/*
 * Maps the columns of OSTOLAMA and OSTOSUOR to the members of their row objects and gives each
 * table class its names and declaration. Each declaration starts with a key column, takes the
 * common columns from SharedPaymentColumns and then adds its own. The tables differ in how their
 * rows are keyed, in the integer width of the bank account and in what a save writes as the
 * transaction number; only OSTOSUOR stores SIIRTOTIED and the markka marker.
 */
#include "data/purchases/payment_tables.h"

namespace orvel {

using store::MakeIndex;

namespace {

constexpr TableNames kOstolamaNames{"OSTOLAMA", "AUTOINDEX", "OMALASKUNO", "Ostolaskun maksu"};
constexpr TableNames kOstosuorNames{"OSTOSUOR", "KPKAUSI;TOSITE", "", "Ostolaskun suoritus"};

// An account number kept as a whole number in a float column; a read cuts
// any fraction toward zero.
template <typename Row, typename M> ColumnBinding<Row> AccountInFloat(const char* name, M member) {
    // A stored 4010.9 reads as 4010 and is saved back as 4010.0. The column must hold values that
    // fit 32 bits, because the cast of a larger double is undefined. M is left open because for
    // DO3Ostolama these members are inherited, and a pointer to an inherited member has the base
    // class's type.
    return declaration_detail::Member<Row>(
        store::FloatColumn(QString::fromLatin1(name)), member,
        [](const store::Field& f) { return static_cast<std::int32_t>(f.AsFloat()); },
        [](std::int64_t v) { return store::Value(static_cast<double>(v)); }, [](int seed) { return 1000 + seed; });
}

// The bank account, a small integer in OSTOLAMA and an integer in OSTOSUOR.
template <typename Row> ColumnBinding<Row> BankAccount(bool small) {
    using S = OstosuorColumns;
    // Both widths load the same 32-bit member, so users of the row object need not know which
    // column type it came from. The values 0 to 5 fit either one.
    return small ? Columns<Row>::SmallInt(S::PANKKITILI, &Row::PANKKITILI)
                 : Columns<Row>::Integer(S::PANKKITILI, &Row::PANKKITILI);
}

// The payment and message columns both tables share, after the key.
template <typename Row> std::vector<ColumnBinding<Row>> SharedPaymentColumns(bool smallBankAccount) {
    using C = Columns<Row>;
    using S = OstosuorColumns;
    // The caller puts its key column in front. TOSITE is kNotNull in both tables, although it is
    // part of the key only in OSTOSUOR.
    return {C::Integer(S::OMALASKUNO, &Row::OMALASKUNO),
            C::Integer(S::TOSITE, &Row::TOSITE, kNotNull),
            C::Date(S::MAKSUPAIVA, &Row::MAKSUPAIVA),
            C::Float(S::MAKSETTU, &Row::MAKSETTU),
            BankAccount<Row>(smallBankAccount),
            AccountInFloat<Row>("MUUKREDITTILI", &Row::MUUKREDITTILI),
            C::Float(S::OSTOVELKA, &Row::OSTOVELKA),
            C::Float(S::KASSAALEN, &Row::KASSAALEN),
            C::Float("KORKO", &Row::KORKO),
            C::Float("KURSSIERO", &Row::KURSSIERO),
            C::Float("PERINTAKULUT", &Row::PERINTAKULUT),
            AccountInFloat<Row>("MUUDEBETTILI", &Row::MUUDEBETTILI),
            C::Float("MUUDEBETSUMMA", &Row::MUUDEBETSUMMA),
            C::Integer("TOIMITTAID", &Row::TOIMITTAID)};
}

// A planned payment is not a booking: OSTOLAMA writes back the transaction
// number the row was read with (0 for a new row) rather than the current one.
ColumnBinding<DO3Ostolama> KeptStamp() {
    // Takes the standard stamp binding and replaces only its write, whose unnamed last argument is
    // the current transaction number. A row read with TAPAHTUMA 57 and saved under 60 keeps 57.
    ColumnBinding<DO3Ostolama> b = Columns<DO3Ostolama>::Stamp();
    b.write = [](const DO3Ostolama& row, store::Field field, std::int32_t) { field.SetInteger(row.TAPAHTUMA); };
    return b;
}

} // namespace

const TableDeclaration<DO3Ostolama>& OstolamaDeclaration() {
    using R = DO3Ostolama;
    using C = Columns<R>;
    // The lambda runs on the first call only; later calls return the same object, so the reference
    // stays valid for the tables built on it.
    static const TableDeclaration<R> table = [] {
        // Bound by hand because the store fills AUTOINDEX and DO3Ostolama has no member for it.
        std::vector<ColumnBinding<R>> columns{C::ByHand(store::AutoIncColumn(QStringLiteral("AUTOINDEX")))};
        for (ColumnBinding<R>& shared : SharedPaymentColumns<R>(true))
            columns.push_back(std::move(shared));
        for (ColumnBinding<R>& own : std::vector<ColumnBinding<R>>{
                 C::SmallInt("VIESTITYYPPI", &R::VIESTITYYPPI), C::Text("VIESTI1", 35, &R::VIESTI1),
                 C::Text("VIESTI2", 35, &R::VIESTI2), C::Integer("OSTOLISTA", &R::OSTOLISTA),
                 C::Text("TOIMITTANIMI1", 30, &R::TOIMITTANIMI1), C::Text("TOIMLASKUNO", 12, &R::TOIMLASKUNO),
                 C::Float("LASKUSUMMA", &R::LASKUSUMMA), C::Float("LASKUKASSAALEN", &R::LASKUKASSAALEN),
                 C::Float("MAKSETTAVA", &R::MAKSETTAVA), C::Date("LASKUPAIVA", &R::LASKUPAIVA),
                 C::Date("KASSAPAIVA", &R::KASSAPAIVA), C::Date("NETTOPAIVA", &R::NETTOPAIVA),
                 C::Float("EROTUS", &R::EROTUS), C::Float("AVOIMENA", &R::AVOIMENA),
                 C::SmallInt("NETTOPAIVIA", &R::NETTOPAIVIA), C::SmallInt("KASSAPAIVIA", &R::KASSAPAIVIA),
                 C::Hundredths("KASSAPROS", &R::KASSAPROS), KeptStamp(),
                 C::Text("LASKUVALTUNNUS", 3, &R::LASKUVALTUNNUS)})
            columns.push_back(std::move(own));
        return TableDeclaration<R>("OSTOLAMA", std::move(columns),
                                   {MakeIndex("PK_OSTOLAMA", "AUTOINDEX", true, true),
                                    MakeIndex("IDX_OSTOLASKUMAKSU_MAKSUPAIVA", "MAKSUPAIVA")});
    }();
    return table;
}

TDA3Ostolama::TDA3Ostolama(TVEK3Database* database, bool open)
    : NamedTable(kOstolamaNames, OstolamaDeclaration(), database, open) {}

const TableDeclaration<DO3Ostosuor>& OstosuorDeclaration() {
    using R = DO3Ostosuor;
    using C = Columns<R>;
    static const TableDeclaration<R> table = [] {
        // Together with TOSITE from the shared columns this forms the key, so both are kNotNull.
        std::vector<ColumnBinding<R>> columns{C::SmallInt(OstosuorColumns::KPKAUSI, &R::KPKAUSI, kNotNull)};
        for (ColumnBinding<R>& shared : SharedPaymentColumns<R>(false))
            columns.push_back(std::move(shared));
        // LISATIETO keeps FimAmounts in bit 0 and no other bit; every read sets
        // it, so a reused object never keeps the markka marker of an earlier row.
        ColumnBinding<R> extra = declaration_detail::Member<R>(
            store::SmallIntColumn(QString::fromLatin1(OstosuorColumns::LISATIETO)), &R::FimAmounts,
            [](const store::Field& f) { return static_cast<std::int16_t>(f.AsInteger() & 1); },
            [](std::int16_t v) { return store::Value(v == 1 ? 1 : 0); }, [](int) { return 1; });
        // For the LISATIETO binding moved in here, a stored 3 reads as 1 and a stored 2 as 0,
        // while a FimAmounts of 2 is written as 0. Unlike OSTOLAMA, this table takes the plain
        // Stamp(), which writes the current transaction number.
        for (ColumnBinding<R>& own : std::vector<ColumnBinding<R>>{
                 C::Integer(OstosuorColumns::OSTOLISTA, &R::OSTOLISTA), C::SmallInt("VIESTITYYPPI", &R::VIESTITYYPPI),
                 C::Text("VIESTI1", 35, &R::VIESTI1), C::Text("VIESTI2", 35, &R::VIESTI2),
                 C::Text("SIIRTOTIED", 20, &R::SIIRTOTIED), std::move(extra), C::Stamp(),
                 C::Text("LASKUVALTUNNUS", 3, &R::LASKUVALTUNNUS)})
            columns.push_back(std::move(own));
        return TableDeclaration<R>("OSTOSUOR", std::move(columns),
                                   {MakeIndex("PK_OSTOSUOR", "KPKAUSI;TOSITE", true, true)});
    }();
    return table;
}

TDA3Ostosuor::TDA3Ostosuor(TVEK3Database* database, bool open)
    : NamedTable(kOstosuorNames, OstosuorDeclaration(), database, open) {}

} // namespace orvel
