#include "data/registers/register_tables_numesarj.h"

namespace orvel {

using namespace store;

const TableDef& NumesarjTableDef() {
    static const TableDef def =
        RegisterTableDef("NUMESARJ",
                         {IntegerColumn("NUMESARJID", true), TextColumn("SELITE", 30, true), IntegerColumn("LUKUARVO"),
                          IntegerColumn("MAXARVO"), IntegerColumn("HALYTYSRAJA")},
                         {MakeIndex("PK_NUMESARJ", "NUMESARJID", true, true)}, false);
    return def;
}

TDA3Numesarj::TDA3Numesarj(TVEK3Database* database, bool open) : TVEK3Table(database) {
    InitNames(true);
    if (open) {
        OpenTableDirect(*this);
    }
}

void TDA3Numesarj::InitNames(bool set) {
    ClearNames();
    if (set) {
        KeyField = QStringLiteral("NUMESARJID");
        Caption = QStringLiteral("Numerosarja");
        SetTableName(QStringLiteral("NUMESARJ"));
    }
}

void TDB3Numesarj::ReadFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Numesarj>(object);
    RegisterRow r(*this);
    r.ReadNoState(row, "NUMESARJID");
    row.SELITE = r["SELITE"].AsString();
    row.LUKUARVO = r["LUKUARVO"].AsInteger();
    row.MAXARVO = r["MAXARVO"].AsInteger();
    row.HALYTYSRAJA = r["HALYTYSRAJA"].AsInteger();
}

void TDB3Numesarj::WriteFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Numesarj>(object);
    RegisterRow r(*this);
    r.WriteNoState(row, "NUMESARJID");
    r["SELITE"].SetString(row.SELITE);
    r["LUKUARVO"].SetInteger(row.LUKUARVO);
    r["MAXARVO"].SetInteger(row.MAXARVO);
    r["HALYTYSRAJA"].SetInteger(row.HALYTYSRAJA);
}

} // namespace orvel
