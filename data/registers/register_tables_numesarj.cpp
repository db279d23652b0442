/*
 * Binds number-series row objects to the NUMESARJ table: the declaration maps columns to members
 * and names the primary index, and the constructor sets the table's names, checks them against
 * that declaration and only then opens the table if asked.
 */
#include "data/registers/register_tables_numesarj.h"

#include "data/registers/register_tables_base.h"

namespace orvel {

const TableDeclaration<DO3Numesarj>& NumesarjDeclaration() {
    using R = DO3Numesarj;
    using C = Columns<R>;
    static const TableDeclaration<R> table("NUMESARJ",
                                           {C::Key("NUMESARJID"), C::Text("SELITE", 30, &R::SELITE, kNotNull),
                                            C::Integer("LUKUARVO", &R::LUKUARVO), C::Integer("MAXARVO", &R::MAXARVO),
                                            C::Integer("HALYTYSRAJA", &R::HALYTYSRAJA), C::Stamp()},
                                           {store::MakeIndex("PK_NUMESARJ", "NUMESARJID", true, true)});
    return table;
}

TDA3Numesarj::TDA3Numesarj(TVEK3Database* database, bool open) : DeclaredTable(NumesarjDeclaration(), database) {
    // Must come before the check below, which compares the names set here with the declaration.
    // Called from a constructor, it runs this class's version even for a derived object.
    InitNames(true);
    RequireDeclaredNames(*this, NumesarjDeclaration().Definition());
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

} // namespace orvel
