#pragma once

#include "data/frames/business.h"
#include "data/parties/party_minor_daos.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

// Mailing lists: a list is deleted physically, and only its POSTLISTA row
// goes; its entries stay (the entry table is only ever shown for one list).
class CBUS3Postlista : public CVEK3Business {
public:
    using CVEK3Business::CVEK3Business;
    std::unique_ptr<CVEK3Dao> NewDao() override;
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(std::unique_ptr<TVEK3Table> table) override;
    void AssignNewIds() override { AssignNewId(GetDao()->GetDataObject()); }
};

// What a bulk build shows while it runs; the window gives its progress dialog.
class MailingBuildProgress {
public:
    virtual ~MailingBuildProgress() = default;
    virtual void Start(const QString& caption) = 0;
    // Whole percent, 0 to 100.
    virtual void SetPercent(int percent) = 0;
    // Lets pending window messages through.
    virtual void ProcessEvents() = 0;
    virtual void Finish() = 0;
};

// The selection of a bulk build from customers. A bound of 0 means none; a
// range applies only when both its bounds are given.
struct MailingBuildConditions {
    std::int32_t salespersonId = 0;
    std::int32_t groupFrom = 0;
    std::int32_t groupTo = 0;
    std::int32_t postcodeFrom = 0;
    std::int32_t postcodeTo = 0;
    // One entry per live contact person instead of one per customer.
    bool considerPersons = false;
    // With persons considered: a customer with none still gets one entry.
    bool oneLabelAlways = false;
    bool activeOnly = false;

    // The customer filter: "(TILA = 0)" and the conditions given, joined
    // with " AND ". Every value is a number, bound by the store's filter.
    QString CustomerFilter() const;
};

// Mailing-list entries, and their bulk build from the customer register.
class CBUS3Sidostarra : public CVEK3Business {
public:
    using CVEK3Business::CVEK3Business;

    // The entry locked and read; then its party in full by its type (with the
    // finders' not-found messages) and its person, each replacing the entry's
    // object when found. The DAO's result.
    int Read() override;
    std::unique_ptr<CVEK3Dao> NewDao() override;
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(std::unique_ptr<TVEK3Table> table) override;
    void AssignNewIds() override { AssignNewId(GetDao()->GetDataObject()); }

    CDAO3Sidostarra* LabelDao();

    // Before a build into a list that already has entries: question 24 asks
    // whether to keep them. Yes (or an empty list) gives 0, the build merges.
    // No deletes every entry of the list in one transaction: 0 when deleted,
    // non-zero (the build must stop) when the delete failed and was rolled
    // back. A transaction that cannot begin gives 0 and the build merges.
    int ConfirmKeepEntries(std::int32_t listId);

    // One entry per selected customer (or per live person of it) into the
    // list. Entries are written one by one, each committed by itself; an
    // existing (list, party, person) entry is updated with a new id. A write
    // failure stops the build with the notice "Tarralistan muodostus
    // keskeytetään " + the customer number; the entries written stay.
    // 0 the build ran to the end, 1 it stopped. progress may be null.
    int BuildFromCustomers(MailingBuildProgress* progress, std::int32_t listId,
                           const MailingBuildConditions& conditions);

    // Updates the entry of the same (list, party, person), or inserts it.
    // 0 ok, 1 failed.
    int SaveEntry(DO3Sidostarra* entry);
};

} // namespace orvel
