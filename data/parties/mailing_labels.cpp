/*
 * Collects the text that mailing labels print and keeps the line number of each label item. A
 * look-up reads the party and person rows first, then the title and mailing address whose ids
 * those rows gave, and calculates the printed address last. The four look-up tables are opened at
 * the first look-up and kept, so later calls only move their cursors.
 */
#include "data/parties/mailing_labels.h"

#include "data/data_log.h"

#include <exception>

namespace orvel {

namespace {

QString ChooseField(const QString& mailing, const QString& own) {
    // Only the test is trimmed: "  " counts as blank and gives own, while " Box 1" is returned
    // with its leading space.
    return mailing.trimmed().isEmpty() ? own : mailing;
}

QString TextOf(TVEK3Table& table, const char* field) {
    return table.VEKTable.FieldByName(QString::fromLatin1(field)).AsString();
}

} // namespace

void LabelViewFields::CalculateFields() {
    // Each field falls back by itself, so a mailing address with a street but no country prints
    // its own street above the party's country.
    TLAHIOSOITE = ChooseField(PLAHIOSOITE, LAHIOSOITE);
    TPOSTIOSOITE = ChooseField(PPOSTIOSOITE, POSTIOSOITE);
    TMAA = ChooseField(PMAA, MAA);
}

QString LabelViewFields::Text(const QString& name) const {
    // Holds the text fields only; asking for TITTELIID or POSTIOSOITEID gives an empty string. The
    // match is exact, including case.
    const struct {
        const char* name;
        const QString LabelViewFields::*member;
    } fields[] = {{"NIMI", &LabelViewFields::NIMI},
                  {"NIMI2", &LabelViewFields::NIMI2},
                  {"NIMI3", &LabelViewFields::NIMI3},
                  {"LAHIOSOITE", &LabelViewFields::LAHIOSOITE},
                  {"POSTIOSOITE", &LabelViewFields::POSTIOSOITE},
                  {"MAA", &LabelViewFields::MAA},
                  {"HENKNIMI", &LabelViewFields::HENKNIMI},
                  {"TITTELI", &LabelViewFields::TITTELI},
                  {"PLAHIOSOITE", &LabelViewFields::PLAHIOSOITE},
                  {"PPOSTIOSOITE", &LabelViewFields::PPOSTIOSOITE},
                  {"PMAA", &LabelViewFields::PMAA},
                  {"TLAHIOSOITE", &LabelViewFields::TLAHIOSOITE},
                  {"TPOSTIOSOITE", &LabelViewFields::TPOSTIOSOITE},
                  {"TMAA", &LabelViewFields::TMAA}};
    for (const auto& field : fields)
        if (name == QLatin1String(field.name))
            return this->*(field.member);
    return {};
}

TDV3Sidostarra::TDV3Sidostarra(TVEK3Database* database, bool open) : TDB3Sidostarra(database, open) {}

TDV3Sidostarra::~TDV3Sidostarra() = default;

LabelViewFields TDV3Sidostarra::LookupFields(std::int32_t partyId, std::int32_t personId) {
    if (!parties_) {
        parties_ = std::make_unique<TDB3Sidosdet>(Database, true);
        persons_ = std::make_unique<TDB3Sidoshenk>(Database, true);
        titles_ = std::make_unique<TDB3Titteli>(Database, true);
        addresses_ = std::make_unique<TDB3Sidososoite>(Database, true);
    }
    LabelViewFields fields;
    // An id of 0 or a missing row leaves the ids in fields at 0, which also skips the title or
    // address look-up that depends on them.
    if (partyId != 0 && parties_->GotoId(partyId)) {
        fields.NIMI = TextOf(*parties_, "NIMI");
        fields.NIMI2 = TextOf(*parties_, "NIMI2");
        fields.NIMI3 = TextOf(*parties_, "NIMI3");
        fields.LAHIOSOITE = TextOf(*parties_, "LAHIOSOITE");
        fields.POSTIOSOITE = TextOf(*parties_, "POSTIOSOITE");
        fields.MAA = TextOf(*parties_, "MAA");
        fields.POSTIOSOITEID = parties_->GetIntField(QStringLiteral("POSTISIDOSOSOITEID"));
    }
    if (personId != 0 && persons_->GotoId(personId)) {
        fields.HENKNIMI = TextOf(*persons_, "NIMI");
        fields.TITTELIID = persons_->GetIntField(QStringLiteral("TITTELIID"));
    }
    if (fields.TITTELIID != 0 && titles_->GotoId(fields.TITTELIID))
        fields.TITTELI = TextOf(*titles_, "TITTELINIMI");
    if (fields.POSTIOSOITEID != 0 && addresses_->GotoId(fields.POSTIOSOITEID)) {
        fields.PLAHIOSOITE = TextOf(*addresses_, "LAHIOSOITE");
        fields.PPOSTIOSOITE = TextOf(*addresses_, "POSTIOSOITE");
        fields.PMAA = TextOf(*addresses_, "MAA");
    }
    // Must come after the look-ups, since it copies their results instead of referring to them.
    fields.CalculateFields();
    return fields;
}

LabelViewFields TDV3Sidostarra::CurrentFields() {
    if (!VEKTable.Active() || VEKTable.IsEmpty())
        return {};
    return LookupFields(GetIntField(QStringLiteral("SIDOSID")), GetIntField(QStringLiteral("SIDOSHENKID")));
}

void TDV3Sidostarra::SortByAlphabet() {
    SortBy(QStringLiteral("SIDOSTARRA_AAKKOSID"));
}

void TDV3Sidostarra::SortByPostcode() {
    SortBy(QStringLiteral("IDX_SIDOSTARRA_POSTINO"));
}

void TDV3Sidostarra::SortBy(const QString& index) {
    try {
        // A failed sort is logged, not passed on: the empty index name is tried next, and if that
        // fails too the view stays as it is.
        SetIndexName(index);
    } catch (const std::exception& error) {
        qCWarning(lcData) << "label view: index" << index << "not set:" << error.what();
        try {
            SetIndexName(QString());
        } catch (const std::exception& again) {
            qCWarning(lcData) << "label view: row order not set:" << again.what();
        }
    }
}

const char* LabelItemField(LabelItem item) {
    // The order must follow LabelItem, whose value is the index. The address items name the T
    // fields, so labels print the address chosen by CalculateFields.
    static const char* const fields[kLabelItemCount] = {"TITTELI", "HENKNIMI",    "NIMI",         "NIMI2",
                                                        "NIMI3",   "TLAHIOSOITE", "TPOSTIOSOITE", "TMAA"};
    return fields[static_cast<int>(item)];
}

DT3SidostarraJarj::DT3SidostarraJarj() : lines_{0, 1, 2, 3, 0, 4, 5, 0} {}

void DT3SidostarraJarj::SetLine(LabelItem item, int line) {
    lines_[static_cast<int>(item)] = (line >= 0 && line <= kLabelLineCount) ? line : 0;
}

int DT3SidostarraJarj::PrintedLineCount() const {
    int count = 0;
    for (int line : lines_)
        count += line != 0 ? 1 : 0;
    return count;
}

} // namespace orvel
