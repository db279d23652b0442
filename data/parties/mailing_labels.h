#pragma once

#include "data/parties/party_tables.h"
#include "data/registers/register_tables_codes.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace orvel {

// What the label view shows of one entry besides its own columns: the party's
// names and own address, the person and title, the mailing address, and the
// three address lines a label prints (TLAHIOSOITE, TPOSTIOSOITE, TMAA: each
// the mailing address's field when that is not blank, else the party's own).
struct LabelViewFields {
    QString NIMI, NIMI2, NIMI3;
    QString LAHIOSOITE, POSTIOSOITE, MAA;
    QString HENKNIMI;
    std::int32_t TITTELIID = 0;
    QString TITTELI;
    std::int32_t POSTIOSOITEID = 0;
    QString PLAHIOSOITE, PPOSTIOSOITE, PMAA;
    QString TLAHIOSOITE, TPOSTIOSOITE, TMAA;

    // The three calculated fields from the party's and the mailing address's.
    void CalculateFields();
    // A field by its column name ("NIMI", "HENKNIMI", "TMAA"...); empty for an
    // unknown name.
    QString Text(const QString& name) const;
};

// The label view: the entries of SIDOSTARRA with the looked-up fields of
// their party (SIDOSDET), person (SIDOSHENK), title (TITTELI) and mailing
// address (SIDOSOSOITE). The look-ups read through inner modules on the
// view's database; a missing row leaves its fields empty.
class TDV3Sidostarra : public TDB3Sidostarra {
public:
    // database null: the session's.
    explicit TDV3Sidostarra(TVEK3Database* database = nullptr, bool open = true);
    ~TDV3Sidostarra() override;

    // The looked-up and calculated fields of a party and person (0 = none).
    LabelViewFields LookupFields(std::int32_t partyId, std::int32_t personId);
    // The same for the current row; all empty on an empty view.
    LabelViewFields CurrentFields();

    // Orders by SIDOSTARRA_AAKKOSID or IDX_SIDOSTARRA_POSTINO; an index that
    // cannot be set leaves the view in its row order.
    void SortByAlphabet();
    void SortByPostcode();

private:
    void SortBy(const QString& index);

    std::unique_ptr<TDB3Sidosdet> parties_;
    std::unique_ptr<TDB3Sidoshenk> persons_;
    std::unique_ptr<TDB3Titteli> titles_;
    std::unique_ptr<TDB3Sidososoite> addresses_;
};

// The label items in their order: title, person, company name, name parts 2
// and 3, street, postal address, country.
enum class LabelItem { Titteli, Henknimi, Nimi, Nimi2, Nimi3, Lahiosoite, Postiosoite, Maa };
inline constexpr int kLabelItemCount = 8;
inline constexpr int kLabelLineCount = 8;

// The label view's field that prints each item.
const char* LabelItemField(LabelItem item);

// Which line of a label each item is printed on: 0 not printed, 1 to 8 the
// line. Starts from the defaults: person 1, company 2, name part 2 line 3,
// street 4, postal address 5, the rest not printed.
class DT3SidostarraJarj {
public:
    DT3SidostarraJarj();

    int Line(LabelItem item) const { return lines_[static_cast<int>(item)]; }
    // A line outside 0 to 8 becomes 0.
    void SetLine(LabelItem item, int line);
    // The number of items on a line (5 with the defaults).
    int PrintedLineCount() const;

private:
    std::array<int, kLabelItemCount> lines_{};
};

} // namespace orvel
