/*
 * Fills and maintains the label entries of a mailing list. BuildFromCustomers filters the customer
 * table, walks its rows and hands one entry per customer or per contact person to SaveEntry, which
 * updates the entry with the same list, party and contact or appends a new one. ConfirmKeepEntries
 * works on the same label table and, when the user does not keep the old entries, deletes them in
 * one transaction. Read swaps an entry's party and contact for the rows found by their ids.
 */
#include "data/parties/mailing_business.h"

#include "core/message_catalogue.h"
#include "data/data_log.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_daos.h"

#include <QStringList>

#include <exception>

namespace orvel {

namespace {

QString Compare(const char* field, const char* op, std::int32_t value) {
    return QStringLiteral("(%1%2%3)").arg(QString::fromLatin1(field), QString::fromLatin1(op)).arg(value);
}

// Gives the label table back its first row when the build ends, however.
class LabelTableRestore {
public:
    LabelTableRestore(TVEK3Table* table, MailingBuildProgress* progress) : table_(table), progress_(progress) {}
    ~LabelTableRestore() {
        try {
            if (table_->VEKTable.Active())
                table_->VEKTable.First();
        } catch (const std::exception& error) {
            qCWarning(lcData) << "label table not returned to its first row:" << error.what();
        }
        if (progress_ != nullptr)
            progress_->Finish();
    }
    LabelTableRestore(const LabelTableRestore&) = delete;
    LabelTableRestore& operator=(const LabelTableRestore&) = delete;

private:
    TVEK3Table* table_;
    MailingBuildProgress* progress_;
};

} // namespace

// ---- CBUS3Postlista

std::unique_ptr<CVEK3Dao> CBUS3Postlista::NewDao() {
    return std::make_unique<CDAO3Postlista>();
}

std::unique_ptr<CVEK3Dao> CBUS3Postlista::NewDaoOnTable(std::unique_ptr<TVEK3Table> table) {
    return std::make_unique<CDAO3Postlista>(std::move(table));
}

// ---- MailingBuildConditions

QString MailingBuildConditions::CustomerFilter() const {
    // A range counts only when both its ends are non-zero; one end alone is ignored. With
    // salespersonId 5, postcodeFrom 100, postcodeTo 0, no group range and activeOnly set, the
    // result is (TILA = 0) AND (HENKKUNTAID = 5) AND (AKTIIVI = 0).
    QStringList parts{Compare("TILA", " = ", 0)};
    if (salespersonId != 0)
        parts << Compare("HENKKUNTAID", " = ", salespersonId);
    if (groupFrom != 0 && groupTo != 0)
        parts << Compare("SIDOSLAJITUNNUS", " >= ", groupFrom) << Compare("SIDOSLAJITUNNUS", " <= ", groupTo);
    if (postcodeFrom != 0 && postcodeTo != 0)
        parts << Compare("POSTINO", " >= ", postcodeFrom) << Compare("POSTINO", " <= ", postcodeTo);
    if (activeOnly)
        parts << Compare("AKTIIVI", " = ", 0);
    return parts.join(QStringLiteral(" AND "));
}

// ---- CBUS3Sidostarra

std::unique_ptr<CVEK3Dao> CBUS3Sidostarra::NewDao() {
    return std::make_unique<CDAO3Sidostarra>();
}

std::unique_ptr<CVEK3Dao> CBUS3Sidostarra::NewDaoOnTable(std::unique_ptr<TVEK3Table> table) {
    return std::make_unique<CDAO3Sidostarra>(std::move(table));
}

// The unchecked cast holds because NewDao and NewDaoOnTable both make a CDAO3Sidostarra; a factory
// returning another class would break the callers.
CDAO3Sidostarra* CBUS3Sidostarra::LabelDao() {
    return static_cast<CDAO3Sidostarra*>(GetDao());
}

int CBUS3Sidostarra::Read() {
    const int result = CVEK3Business::Read();
    auto* entry = static_cast<DO3Sidostarra*>(GetDao()->GetDataObject());
    if (entry->Party && entry->Party->RecordId != 0) {
        const std::int32_t partyId = entry->Party->RecordId;
        const std::int16_t type = entry->Party->SIDOSTYYPPI;
        std::unique_ptr<DO3Sidosdet> party;
        if (type == 1)
            party = CDAO3Asiakas::FindById(partyId, 1, Database());
        else if (type == 2)
            party = CDAO3Toimitta::FindById(partyId, 1, Database());
        // A party that is not found, or whose type is neither 1 nor 2, keeps the object the base
        // read left, and the returned result stays that of the base read.
        if (party)
            entry->Party = std::move(party);
    }
    if (entry->Contact && entry->Contact->RecordId != 0) {
        if (auto person = CDAO3Sidoshenk::FindById(entry->Contact->RecordId, 1, Database()))
            entry->Contact = std::move(person);
    }
    return result;
}

int CBUS3Sidostarra::ConfirmKeepEntries(std::int32_t listId) {
    CDAO3Sidostarra* dao = LabelDao();
    TVEK3Table* table = dao->GetTable();
    dao->FilterByList(listId);
    if (table->VEKTable.IsEmpty())
        return 0;
    if (AskQuestion(kQuestionReuseLabelList) == kResultYes)
        return 0;
    TransactionGuard transaction(table->Database);
    if (!transaction.Begun())
        return 0;
    const int result = dao->DeleteList(listId);
    transaction.End(result);
    // The delete is already committed or rolled back here, so a failed reposition is only logged
    // and the delete's result is still returned.
    try {
        table->VEKTable.First();
    } catch (const std::exception& error) {
        qCWarning(lcData) << "label table not reread after the delete:" << error.what();
    }
    return result;
}

int CBUS3Sidostarra::SaveEntry(DO3Sidostarra* entry) {
    TVEK3Table* table = LabelDao()->GetTable();
    try {
        // The look-up sees every entry, whatever the window's filter.
        const QString filter = table->VEKTable.FilterText();
        const bool filtered = table->VEKTable.Filtered();
        table->VEKTable.SetFiltered(false);
        const bool found = LabelDao()->LocateEntry(DO3Postlista::GetRefId(entry->List.get()),
                                                   DO3Sidosdet::GetRefId(entry->Party.get()),
                                                   DO3Sidoshenk::GetRefId(entry->Contact.get()));
        int result = found ? table->UpdateObject(entry, 1) : table->AppendObject(entry);
        // A failed UpdateObject leaves the row locked in edit state, so it is cancelled here; a
        // failed AppendObject has already discarded its row.
        if (found && result != 0)
            table->VEKTable.Cancel();
        table->VEKTable.SetFilterText(filter);
        table->VEKTable.SetFiltered(filtered);
        return result;
    } catch (const std::exception& error) {
        qCWarning(lcData) << "mailing entry not saved:" << error.what();
        return 1;
    }
}

int CBUS3Sidostarra::BuildFromCustomers(MailingBuildProgress* progress, std::int32_t listId,
                                        const MailingBuildConditions& conditions) {
    TVEK3Table* labels = LabelDao()->GetTable();
    TVEK3Database* database = labels->Database;
    CDAO3Asiakas customers(std::make_unique<TDB3Asiakas>(database, true));
    CDAO3Sidoshenk persons(database);
    TVEK3Table* customerTable = customers.GetTable();
    DO3Asiakas customer;
    DO3Sidoshenk person;
    DO3Sidostarra entry;

    LabelTableRestore restore(labels, progress);
    customerTable->ApplyFilter(conditions.CustomerFilter());
    if (progress != nullptr) {
        progress->Start(QStringLiteral("Muodostetaan asiakastarralistaa"));
        progress->SetPercent(0);
    }
    const std::int64_t count = customerTable->VEKTable.RecordCount();
    std::int64_t position = 0;

    auto makeEntry = [&](std::int32_t personId) {
        // One entry object serves all labels, so the previous label's values are cleared first. A
        // new id of 0 counts as a failure and ends the build.
        entry.Clear();
        entry.RecordId = database->NewRecordId();
        if (entry.RecordId == 0)
            return 1;
        DO3Postlista::SetRefId(entry.List, listId);
        DO3Sidosdet* party = DO3Sidosdet::EnsureRef(entry.Party);
        party->RecordId = customer.RecordId;
        party->AAKKOSID = customer.AAKKOSID;
        party->Address->POSTINO = customer.Address->POSTINO;
        party->SIDOSTYYPPI = 1;
        DO3Sidoshenk::SetRefId(entry.Contact, personId);
        return SaveEntry(&entry);
    };

    customerTable->VEKTable.First();
    while (!customerTable->VEKTable.Eof()) {
        ++position;
        customer.Clear();
        if (customerTable->ReadInto(&customer) == 0) {
            bool single = true;
            if (conditions.considerPersons) {
                persons.FilterByParty(customer.RecordId);
                // With considerPersons set, a customer with three persons gets three labels; one
                // with none gets a single label without a contact if oneLabelAlways is set, and
                // otherwise no label, as the person loop below finds no row. Without
                // considerPersons the customer gets one label.
                single = persons.GetTable()->VEKTable.IsEmpty() && conditions.oneLabelAlways;
            }
            int result = 0;
            if (single || !conditions.considerPersons) {
                result = makeEntry(0);
            } else {
                TVEK3Table* personTable = persons.GetTable();
                personTable->VEKTable.First();
                while (result == 0 && !personTable->VEKTable.Eof()) {
                    person.Clear();
                    // A person row that cannot be read does not stop the build: the cleared
                    // object's id is used, so the label gets no contact.
                    if (personTable->ReadInto(&person) != 0)
                        person.Clear();
                    result = makeEntry(person.RecordId);
                    personTable->VEKTable.Next();
                }
            }
            // The first entry that fails ends the whole build. No transaction is opened here, so
            // the entries saved before it are not undone by this method.
            if (result != 0) {
                ShowNotice(kTextOnly, QStringLiteral("Tarralistan muodostus keskeytetään %1").arg(customer.ASIAKASNO));
                return 1;
            }
        }
        if (progress != nullptr && count > 0) {
            // Multiplying before dividing keeps the whole percent: row 3 of 8 gives 300 / 8 = 37.
            // The count check above avoids dividing by zero.
            progress->SetPercent(static_cast<int>(position * 100 / count));
            progress->ProcessEvents();
        }
        customerTable->VEKTable.Next();
    }
    return 0;
}

} // namespace orvel
