/*
 * Writes records through the sales tables' own append and update calls, then looks at the raw row,
 * so that a packed or generated value is checked in its stored form as well as in the object. A
 * table is opened on the fixture's database and passed to Ready before the first row is written.
 * GotoId, LocateKey and LocateInt choose the row that GetIntField and the read calls work on, so a
 * lookup comes before the field checks. The tests also lean on shared state: the settings, the
 * clock value now and the last message kept by the presenter.
 */
#include "data/sales/sales_tables.h"
#include "tests/data/frames/older_family_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

class OlderSalesTables : public test::OlderFamilyTest {};

// Follows header rows through append, a raw edit, a renumbering and a refused duplicate. The steps
// build on each other: the rows 1, 2 and 3 made in the loop are the ones edited and collided with
// later.
TEST_F(OlderSalesTables, HeaderFlagsStampAndFirstListNumber) {
    TDB1AMyyntila table(db(), false);
    Ready(table);
    EXPECT_EQ(table.Caption, "Myyntitilaus");
    EXPECT_EQ(table.KeyField, "Myyntilista");

    struct Case {
        std::int32_t list;
        std::uint8_t euros, cod;
        int riveja;
    };
    // Riveja holds the two flags as bits: 0x200 for EuroPurchasePrices and 0x400 for
    // CashOnDelivery. List 2 has both, so 0x200 + 0x400 = 0x600, which is 1536.
    const Case cases[] = {{1, 0, 0, 0}, {2, 1, 1, 1536}, {3, 1, 0, 0x200}};
    for (const Case& c : cases) {
        COB1Myyntila header;
        header.Myyntilista = c.list;
        header.EuroPurchasePrices = c.euros;
        header.CashOnDelivery = c.cod;
        header.Viimmuutos = 5;
        ASSERT_EQ(table.AppendObject(&header), 0);
        EXPECT_EQ(header.MyyntilistaOrg, c.list) << "a new header keeps its first list number";
        ASSERT_TRUE(table.GotoId(c.list));
        EXPECT_EQ(table.GetIntField("Riveja"), c.riveja);
        EXPECT_EQ(table.GetIntField("Viimmuutos"), now) << "the object's stamp is not written";
    }

    // Another writer's bits are lost on the next write; the two flags read back.
    ASSERT_TRUE(table.GotoId(1));
    table.VEKTable->Edit();
    // 0x7FF sets the two flag bits and the nine bits below them. Row 1 was appended with both
    // flags off, so the ones read back below can only come from this raw write.
    table.SetIntField("Riveja", 0x7FF);
    table.VEKTable->Post();
    auto read = table.EditReadNew();
    ASSERT_TRUE(read);
    // A borrowed pointer into the object that read owns, so read has to stay alive until the
    // update is done.
    auto* header = static_cast<COB1Myyntila*>(read.get());
    EXPECT_EQ(header->EuroPurchasePrices, 1);
    EXPECT_EQ(header->CashOnDelivery, 1);
    EXPECT_EQ(header->Viimmuutos, now);

    // Renumbered: the first list number stays; a second later the stamp differs.
    header->Myyntilista = 10;
    now += 1;
    ASSERT_EQ(table.UpdateObject(header, 0), 0);
    ASSERT_TRUE(table.GotoId(10));
    // The update packs Riveja anew from the two flags in the object: of the 0x7FF in the row only
    // 0x200 + 0x400 = 0x600 is left.
    EXPECT_EQ(table.GetIntField("Riveja"), 0x600);
    EXPECT_EQ(table.GetIntField("MyyntilistaOrg"), 1);
    EXPECT_EQ(table.GetIntField("Viimmuutos"), now);

    // Number 2 is still held by the second row from the loop. The append returns 1, and the
    // message starts with the table's Caption.
    COB1Myyntila duplicate;
    duplicate.Myyntilista = 2;
    EXPECT_EQ(table.AppendObject(&duplicate), 1);
    EXPECT_EQ(presenter.last().text, "Myyntitilaus on jo olemassa !!!");
}

// An append gives a row with MyynriviID 0 a new id and writes it back into the object.
// MyynriviIDOrg takes the same id only when it is not set yet.
TEST_F(OlderSalesTables, NewRowsGetARecordIdAndKeepTheirOrigin) {
    TDB1AMyynrivi table(db(), false);
    Ready(table);

    COB1Myynrivi fresh;
    fresh.Lista = 1;
    fresh.Rivi = 1;
    ASSERT_EQ(table.AppendObject(&fresh), 0);
    EXPECT_NE(fresh.MyynriviID, 0);
    EXPECT_EQ(fresh.MyynriviIDOrg, fresh.MyynriviID);

    // The copy takes over both ids. A new Rivi keeps the key of Lista and Rivi unique, and zeroing
    // MyynriviID asks for a new id, while MyynriviIDOrg goes on pointing to the first row.
    COB1Myynrivi copied(&fresh);
    copied.Rivi = 2;
    copied.MyynriviID = 0;
    ASSERT_EQ(table.AppendObject(&copied), 0);
    EXPECT_NE(copied.MyynriviID, fresh.MyynriviID);
    EXPECT_EQ(copied.MyynriviIDOrg, fresh.MyynriviID) << "a copy keeps the row it was made from";

    ASSERT_TRUE(table.LocateKey({1, 2}, 2));
    EXPECT_EQ(table.GetIntField("MyynriviID"), copied.MyynriviID);
    EXPECT_EQ(table.GetIntField("MyynriviIDOrg"), fresh.MyynriviID);
}

TEST_F(OlderSalesTables, ARowWithoutAnIdIsNeverStored) {
    TDB1AMyynrivi table(db(), false);
    Ready(table);

    // Inside a transaction of the newer store no id can be had: the write fails.
    COB1Myynrivi late;
    late.Lista = 1;
    late.Rivi = 1;
    ASSERT_TRUE(database().BeginTransaction());
    EXPECT_EQ(table.AppendObject(&late), 1);
    EXPECT_EQ(late.MyynriviID, 0);
    database().EndTransaction(0);
    // A failed append must leave neither a row nor an open insert behind, or a later post could
    // still store the row without its id.
    EXPECT_EQ(table.VEKTable->RecordCount(), 0);
    EXPECT_NE(table.VEKTable->State(), store::CursorState::Insert);

    // Ids reserved before the transaction are written inside it.
    COB1Myynrivi reserved;
    reserved.Lista = 1;
    reserved.Rivi = 1;
    // ReserveRowId is static and needs no open table, so it can run before the transaction starts.
    // The append then finds a non-zero id and keeps it instead of asking for another.
    ASSERT_EQ(TDB1AMyynrivi::ReserveRowId(reserved), 0);
    const std::int32_t id = reserved.MyynriviID;
    ASSERT_NE(id, 0);
    ASSERT_TRUE(database().BeginTransaction());
    EXPECT_EQ(table.AppendObject(&reserved), 0);
    database().EndTransaction(0);
    EXPECT_EQ(reserved.MyynriviID, id);
    ASSERT_TRUE(table.LocateKey({1, 1}, 2));
    EXPECT_EQ(table.GetIntField("MyynriviID"), id);
}

TEST_F(OlderSalesTables, ProductTextsFollowTheLengthSettingsWhenCreated) {
    const QString longNumber = QStringLiteral("123456789012345678901234567890");
    // The column width is taken from this setting when the table is created, so it has to be set
    // before Ready.
    Settings().ProductNumberLength = 30;
    {
        TDB1AMyynrivi table(db(), false);
        Ready(table);
        COB1Myynrivi row;
        row.Lista = 1;
        row.Tuotenumero = longNumber;
        row.Tuotenimi = longNumber; // name stays at 24
        ASSERT_EQ(table.AppendObject(&row), 0);
        ASSERT_TRUE(table.LocateInt("Lista", 1));
        EXPECT_EQ(table.GetTextField("Tuotenumero"), longNumber);
        EXPECT_EQ(table.GetTextField("Tuotenimi"), longNumber.left(24));
    }
    // An existing table keeps its sizes.
    Settings().ProductNumberLength = 20;
    // The setting is now 20, but the table was created with 30. The 30-character number coming
    // back whole shows that opening it again neither resizes nor recreates it.
    TDB1AMyynrivi table(db(), false);
    Ready(table);
    COB1Myynrivi row;
    row.Lista = 2;
    row.Tuotenumero = longNumber;
    ASSERT_EQ(table.AppendObject(&row), 0);
    ASSERT_TRUE(table.LocateInt("Lista", 2));
    EXPECT_EQ(table.GetTextField("Tuotenumero"), longNumber);
}

// Two classes of the same family work on separate tables, and the stored name need not resemble
// the class name: TDB1AMyynmaks opens MAKSETUT.
TEST_F(OlderSalesTables, StageTablesAreOpenedUnderTheirOwnNames) {
    TDB1AMyynsaat receivables(db(), false);
    TDB1AMyynmaks paid(db(), false);
    EXPECT_EQ(receivables.VEKTable->TableName(), "MYYNSAAT");
    EXPECT_EQ(paid.VEKTable->TableName(), "MAKSETUT");
    EXPECT_EQ(receivables.TableName, "MYYNSAAT");
    EXPECT_EQ(receivables.Caption, "Myyntitilauksen päätieto");
    Ready(receivables);
    Ready(paid);
    // The index on Pankkiviite belongs to the receivables table alone, so a search that relies on
    // it cannot be moved to the paid table.
    EXPECT_TRUE(receivables.VEKTable->Definition().FindIndex("Pankkiviite"));
    EXPECT_FALSE(paid.VEKTable->Definition().FindIndex("Pankkiviite"));

    COB1Myynkeyt key;
    key.Index = 1;
    key.Tilapaiva = 45000;
    key.Lista = 7;
    key.Pankkiviite = "1232";
    ASSERT_EQ(receivables.AppendObject(&key), 0);
    // The append to one stage table must not show up in the other. Appending the same key again is
    // then refused by the table that has it.
    EXPECT_EQ(paid.VEKTable->RecordCount(), 0);
    EXPECT_EQ(receivables.AppendObject(&key), 1);
    EXPECT_EQ(presenter.last().text, "Myyntitilauksen päätieto on jo olemassa !!!");
}

TEST_F(OlderSalesTables, WaybillNumbers) {
    TDB1AMyynrahti table(db(), false);
    Ready(table);
    // There is no record object for this table; its rows are written and read with AddWaybillNo
    // and GetWaybillNo. The latter reads the current row, hence the GotoId before it.
    EXPECT_EQ(table.CreateDataObject(), nullptr);
    ASSERT_EQ(table.AddWaybillNo(5, 9001), 0);
    ASSERT_TRUE(table.GotoId(5));
    std::int32_t waybill = 0;
    EXPECT_EQ(table.GetWaybillNo(waybill), 0);
    EXPECT_EQ(waybill, 9001);

    // A list has one waybill number: the second is refused, not stored over 9001, and the cursor
    // is back in Browse with no insert pending.
    EXPECT_EQ(table.AddWaybillNo(5, 9002), 1);
    EXPECT_EQ(presenter.last().text, "Myynrahti on jo olemassa !!!");
    EXPECT_EQ(table.VEKTable->State(), store::CursorState::Browse);
    EXPECT_EQ(table.VEKTable->RecordCount(), 1);
}

TEST_F(OlderSalesTables, PaymentsKeepTheirCurrencyInTheAccountNumber) {
    TDB1AMyynsuor table(db(), false);
    Ready(table);
    COB1Myynsuor euros;
    euros.Tosite = 1;
    euros.Pankkitili = 3;
    euros.PaidInEuros = 1;
    COB1Myynsuor markkas;
    markkas.Tosite = 2;
    markkas.Pankkitili = 3;
    ASSERT_EQ(table.AppendObject(&euros), 0);
    ASSERT_EQ(table.AppendObject(&markkas), 0);

    ASSERT_TRUE(table.GotoId(1));
    // Euros add 0x100 to the account number, so account 3 is stored as 0x103. A payment in markkas
    // is stored as plain 3.
    EXPECT_EQ(table.GetIntField("Pankkitili"), 0x103);
    COB1Myynsuor back;
    ASSERT_EQ(table.ReadInto(&back), 0);
    EXPECT_EQ(back.Pankkitili, 3);
    EXPECT_EQ(back.PaidInEuros, 1);
    ASSERT_TRUE(table.GotoId(2));
    EXPECT_EQ(table.GetIntField("Pankkitili"), 3);
    // The object is reused and still holds PaidInEuros 1 from the first row, so the read has to
    // write the 0 and not merely set the flag when the bit is there.
    ASSERT_EQ(table.ReadInto(&back), 0);
    EXPECT_EQ(back.PaidInEuros, 0);
}

} // namespace
} // namespace orvel
