#include "data/registers/register_tables_layout.h"

namespace orvel {

using store::MakeIndex;

const TableDeclaration<DO3Lomake>& LomakeDeclaration() {
    using R = DO3Lomake;
    using C = Columns<R>;
    // Unique over kind, number and TILA, ordered by number. A layout object is
    // made for one kind, which Clear keeps.
    static const TableDeclaration<R> table(
        "LOMAKE",
        {C::Key("LOMAKEID"), C::SmallInt(LomakeColumns::TULOSTE, &R::TULOSTE, kNotNull).KeptByClear(),
         C::SmallInt("LOMAKENO", &R::LOMAKENO, kNotNull), C::Text("LOMAKENIMI", 30, &R::LOMAKENIMI),
         C::OptionBits("VALINNAT", {{&R::OptionFlag, 0}}), C::State(), C::Stamp()},
        {MakeIndex("PK_LOMAKE", "LOMAKEID", true, true), MakeIndex("UNQ_LOMAKE", "LOMAKENO;TULOSTE;TILA", true)});
    return table;
}

void TDB3Lomake::WriteFields(DA3OrvelDbObj* object) {
    if (RowOf(object).TULOSTE == 0) {
        // The record operations swallow exceptions, so the text is shown here.
        ShowPlainMessage(QStringLiteral("Tulostetyyppi puuttuu !!!"));
        throw SilentAbort();
    }
    TDA3Lomake::WriteFields(object);
}

const TableDeclaration<DO3Lomkentta>& LomkenttaDeclaration() {
    using R = DO3Lomkentta;
    using C = Columns<R>;
    // No TILA column.
    static const TableDeclaration<R> table(
        "LOMKENTTA",
        {C::Key("LOMKENTTAID"), C::Integer("LOMAKEID", &R::LOMAKEID, kNotNull),
         C::SmallInt("KENTTANO", &R::KENTTANO, kNotNull), C::SmallInt("ARVO", &R::ARVO),
         C::SmallInt("VAAKA", &R::VAAKA), C::SmallInt("PYSTY", &R::PYSTY), C::Text("TEKSTI", 25, &R::TEKSTI),
         C::Stamp()},
        {MakeIndex("PK_LOMKENTTA", "LOMKENTTAID", true, true), MakeIndex("UNQ_LOMKENTTA", "KENTTANO;LOMAKEID", true)});
    return table;
}

} // namespace orvel
