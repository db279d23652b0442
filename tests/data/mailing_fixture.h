/*
 * Gives tests ready-made parties in the store: each Add method fills one record, saves it, checks
 * that the save returned 0 and hands back the new id. Those ids link the records, so a customer
 * and a title have to be added before the person who refers to them. Count then reads the results
 * with SQL.
 */
#pragma once

// Customers, contact persons, titles and mailing lists for the mailing and
// contract-price tests, on the older-family store (the newer tables and the
// older ones on one connection).

#include "data/parties/party_business.h"
#include "data/parties/party_minor_daos.h"
#include "data/registers/register_tables_codes.h"
#include "tests/data/older_family_fixture.h"

#include <QString>

#include <cstdint>

namespace orvel::test {

struct CustomerSpec {
    std::int32_t number = 0;
    QString name;
    QString street;
    QString postal; // "00100 HELSINKI"
    QString country;
    std::int16_t group = 0;
    std::int32_t salesperson = 0;
    bool inactive = false;
    // A mailing address, when street or postal is given.
    QString mailStreet;
    QString mailPostal;
    QString mailCountry;
    QString name2;
};

class MailingFixture : public OlderFamilyTest {
protected:
    std::int32_t AddCustomer(const CustomerSpec& spec) {
        CBUS3Asiakas business;
        // The record belongs to business, so c is valid just inside this method; callers get the
        // id.
        DO3Asiakas* c = business.Customer();
        c->AAKKOSID = spec.name.toUpper();
        c->ASIAKASNO = spec.number;
        c->SetNamesAndAddress(spec.name, spec.name2, "", spec.street, spec.postal, spec.country, "");
        // Either part is enough to create the mailing address. A mailCountry alone is not, and no
        // address object is made for it.
        if (!spec.mailStreet.isEmpty() || !spec.mailPostal.isEmpty())
            DO3Sidososoite::EnsureRef(c->PostalAddress)
                ->SetAddress(spec.mailStreet, spec.mailPostal, spec.mailCountry, "");
        if (spec.group != 0)
            DO3Sidoslaji::EnsureRef(c->Group)->SIDOSLAJITUNNUS = spec.group;
        if (spec.salesperson != 0)
            DO3Henkkunta::SetRefId(c->Salesperson, spec.salesperson);
        c->Inactive = spec.inactive;
        EXPECT_EQ(business.Save(1), 0) << spec.name.toStdString();
        // Read after Save, since no id is set here beforehand. EXPECT does not stop the method, so
        // a value comes back even after a failed save.
        return c->RecordId;
    }

    std::int32_t AddTitle(const QString& name) {
        TDB3Titteli table(&database(), true);
        DO3Titteli title;
        title.RecordId = database().NewRecordId();
        title.TITTELINIMI = name;
        EXPECT_EQ(table.AppendObject(&title), 0);
        return title.RecordId;
    }

    std::int32_t AddPerson(std::int32_t partyId, const QString& name, std::int32_t titleId = 0, bool deleted = false) {
        TDB3Sidoshenk table(&database(), true);
        DO3Sidoshenk person;
        person.RecordId = database().NewRecordId();
        person.SIDOSTYYPPI = 1;
        person.SIDOSID = partyId;
        person.NIMI = name;
        if (titleId != 0)
            DO3Titteli::SetRefId(person.Title, titleId);
        // Deleting means storing the person's own id in TILA; the row stays in the table and Count
        // still finds it.
        if (deleted)
            person.TILA = person.RecordId;
        EXPECT_EQ(table.AppendObject(&person), 0);
        return person.RecordId;
    }

    std::int32_t AddList(const QString& name) {
        TDB3Postlista table(&database(), true);
        DO3Postlista list;
        list.RecordId = database().NewRecordId();
        list.POSTLISTANIMI = name;
        EXPECT_EQ(table.AppendObject(&list), 0);
        return list.RecordId;
    }

    // The table name and condition go into the statement as plain text, so values belong in
    // params. The default 1=1 counts the whole table.
    int Count(const QString& table, const QString& where = QStringLiteral("1=1"), const store::Params& params = {}) {
        return database()
            .Connection()
            .Query(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where, params)
            .rows.at(0)
            .at(0)
            .toInt();
    }
};

} // namespace orvel::test
