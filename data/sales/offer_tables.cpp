/*
 * Maps offers to four database tables: headers, product rows, comment rows and free texts. For
 * each one a declaration ties columns to members of the object, and a table class passes that
 * declaration to NamedTable together with its names. Product and comment rows share one object
 * class, and the table a row is read from decides which kind it is. Widths of the product number
 * and name columns follow the settings, so the product row table gets an adjusted definition
 * beside its declaration.
 */
#include "data/sales/offer_tables.h"

#include "core/settings_operating_conditions.h"

namespace orvel {

using store::MakeIndex;

namespace {

// The key columns given here are repeated in the primary index of the matching declaration below,
// so a change of key has to be made in both places.
constexpr TableNames kTarjousNames{"TARJOUS", "TARJOUSID", "TARJOUSNO", "Tarjous"};
constexpr TableNames kTarjousriviNames{"TARJOUSRIVI", "TARJOUSID;RIVI", "", "Tarjouksen tuoterivi"};
constexpr TableNames kTarjouskommNames{"TARJOUSKOMM", "TARJOUSID;RIVI", "", "Tarjouksen kommenttirivi"};
constexpr TableNames kTarjoustextNames{"TARJOUSTEXT", "TARJOUSID;TEXTTYPE", "", "Muistio"};

} // namespace

// Built on the first call and shared from then on, as are the other declarations here. The sums
// are stored as they stand in the object, so CalcTotals must have run before a save. Rows, memo,
// opening and closing texts have no column here because they live in the other three tables.
const TableDeclaration<DO3Tarjous>& TarjousDeclaration() {
    using R = DO3Tarjous;
    using C = Columns<R>;
    static const TableDeclaration<R> table(
        "TARJOUS",
        {C::Key("TARJOUSID"),
         C::Text("TARJOUSNO", 12, &R::TARJOUSNO, kNotNull),
         C::SmallInt("MYYNTYYPPI", &R::MYYNTYYPPI),
         C::Date("TARJOUSPAIVA", &R::TARJOUSPAIVA),
         C::Date("TOIMPAIVA", &R::TOIMPAIVA),
         C::Reference("SIDOSID", &R::Customer),
         C::Reference("SIDOSNIMIID", &R::NameVersion),
         C::Reference("SIDOSHENKID", &R::Contact),
         C::Date("TILAPAIVA", &R::TILAPAIVA),
         C::Text("PROJEKTI", 12, &R::PROJEKTI),
         C::Text("KUSTPAIKKA", 12, &R::KUSTPAIKKA),
         C::Text("KULJVAK", 1, &R::KULJVAK),
         C::Hundredths("ALVPROS", &R::ALVPROS),
         C::Float("TOIMKULUT", &R::TOIMKULUT),
         C::Float("VEROTONSUMMA", &R::VEROTONSUMMA),
         C::Float("ALVSUMMA", &R::ALVSUMMA),
         C::Float("TARJOUSYHT", &R::TARJOUSYHT),
         C::Float("VALKURSSI", &R::VALKURSSI),
         C::Float("VAIHTELURAJA", &R::VAIHTELURAJA),
         C::Hundredths("HYVITYSPROS", &R::HYVITYSPROS),
         C::Reference("KASITTELIJAID", &R::Handler),
         C::Reference("MAKSEHTOID", &R::PaymentTerms),
         C::Reference("TOIMEHTOID", &R::DeliveryTerms),
         C::Reference("TOIMTAPAID", &R::DeliveryMethod),
         C::Reference("VALUUTTAID", &R::Currency),
         C::State(),
         C::Stamp()},
        {MakeIndex("PK_TARJOUS", "TARJOUSID", true, true), MakeIndex("IDX_TARJOUS_TILA", "TILA")});
    return table;
}

TDA3Tarjous::TDA3Tarjous(TVEK3Database* database, bool open)
    : NamedTable(kTarjousNames, TarjousDeclaration(), database, open) {}

// TARJOUSID alone repeats for all rows of an offer; RIVI completes the key, so two product rows of
// one offer cannot share a number. TEKSTI and IsComment belong to the same object class but have
// no column here, so this table does not keep them.
const TableDeclaration<DO3Myyntirivi>& TarjousriviDeclaration() {
    using R = DO3Myyntirivi;
    using C = Columns<R>;
    static const TableDeclaration<R> table(
        "TARJOUSRIVI",
        {C::Key(OfferRowColumns::TARJOUSID), C::SmallInt("RIVI", &R::RIVI, kNotNull),
         C::Reference("TUOTERYHMAID", &R::Group), C::Reference("TUOTEID", &R::Product),
         C::Text("TUOTETUNNUS", 24, &R::TUOTETUNNUS), C::Text("TUOTENIMI", 36, &R::TUOTENIMI),
         C::Text("YKSIKKO", 4, &R::YKSIKKO), C::Float("HINTA", &R::HINTA), C::Text("ALENNUS", 5, &R::ALENNUS),
         C::Float("MAARA", &R::MAARA), C::Float("KATEHINTA", &R::KATEHINTA), C::Float("KERROIN", &R::KERROIN),
         C::Float("KIERMAKSU", &R::KIERMAKSU), C::Date("PAIVA", &R::PAIVA), C::Reference("KPTILIID", &R::Account),
         C::Reference("ALVKOODIID", &R::VatCode), C::OptionBits("VALINNAT", {{&R::OptionFlag, 0}}), C::Stamp()},
        {MakeIndex("PK_TARJOUSRIVI", "TARJOUSID;RIVI", true, true)});
    return table;
}

// Works on a local copy, so the shared declaration keeps its widths of 24 and 36. With a
// ProductNumberLength of 30 the returned TUOTETUNNUS column is 30 wide. Columns are found by name,
// so renaming one in the declaration without changing it here would leave its width fixed.
store::TableDef TarjousriviDefinitionForSettings() {
    store::TableDef definition = TarjousriviDeclaration().Definition();
    for (store::ColumnDef& column : definition.columns) {
        if (column.name == QLatin1String("TUOTETUNNUS"))
            column.size = OperatingConditionGroup().ProductNumberLength;
        else if (column.name == QLatin1String("TUOTENIMI"))
            column.size = OperatingConditionGroup().ProductNameLength;
    }
    return definition;
}

// The settings are read when the table object is constructed; a later change of the lengths does
// not alter this object's definition.
TDA3Tarjousrivi::TDA3Tarjousrivi(TVEK3Database* database, bool open)
    : NamedTable(kTarjousriviNames, TarjousriviDeclaration(), database, open, TarjousriviDefinitionForSettings()) {}

// Only the text and the position are stored, so price, quantity or product data set on a comment
// row is lost on saving.
const TableDeclaration<DO3Myyntirivi>& TarjouskommDeclaration() {
    using R = DO3Myyntirivi;
    using C = Columns<R>;
    static const TableDeclaration<R> table("TARJOUSKOMM",
                                           {C::Key(OfferRowColumns::TARJOUSID), C::SmallInt("RIVI", &R::RIVI, kNotNull),
                                            C::Text("TEKSTI", 80, &R::TEKSTI), C::Stamp()},
                                           {MakeIndex("PK_TARJOUSKOMM", "TARJOUSID;RIVI", true, true)});
    return table;
}

TDA3Tarjouskomm::TDA3Tarjouskomm(TVEK3Database* database, bool open)
    : NamedTable(kTarjouskommNames, TarjouskommDeclaration(), database, open) {}

// The flag has no column, so it is set here, after the stored fields are read. Without it a loaded
// comment would count as a product row in CalcTotals and be saved to TARJOUSRIVI.
void TDA3Tarjouskomm::ReadFields(DA3OrvelDbObj* object) {
    NamedTable::ReadFields(object);
    RowOf(object).IsComment = true;
}

// The key allows one text of each type per offer: 1 memo, 2 opening, 3 closing. DO3Tilaustext
// takes this function as a template argument, so its signature and the class declaration have to
// stay in step.
const TableDeclaration<DO3Tilaustext>& TarjoustextDeclaration() {
    using R = DO3Tilaustext;
    using C = Columns<R>;
    static const TableDeclaration<R> table("TARJOUSTEXT",
                                           {C::Key("TARJOUSID"), C::SmallInt("TEXTTYPE", &R::TEXTTYPE, kNotNull),
                                            C::Memo("MUISTIO", &R::MUISTIO), C::Stamp()},
                                           {MakeIndex("PK_TARJOUSTEXT", "TARJOUSID;TEXTTYPE", true, true)});
    return table;
}

TDA3Tarjoustext::TDA3Tarjoustext(TVEK3Database* database, bool open)
    : NamedTable(kTarjoustextNames, TarjoustextDeclaration(), database, open) {}

} // namespace orvel
