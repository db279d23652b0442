/*
 * Describes the payment-terms register as data and supplies the few pieces the generic list and
 * editor cannot derive. The declaration is built once and holds factories for the view and the
 * editor, so the list reaches both through it. The window and the picker use the same list class:
 * one is opened by CreatePaymentTermsWindow, the other by the builder that InstallRegisterPickers
 * hands to the picker factory.
 */
#include "registers/payment_terms.h"

#include "core/runs_at_start.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

constexpr int kHelpPaymentTerms = 1470;
// "&Maksuehdot" of the settings menu.
constexpr int kPaymentTermsMenuLevel = 2;

} // namespace

store::Value PaymentTermsDiscountPercent(const GridRowValues& row) {
    const std::int64_t hundredths = row.Field(QStringLiteral("KASSAPROS")).ToInt();
    // The test is made on the stored integer, before any rounding can matter, and an empty value
    // stands for no discount.
    if (hundredths == 0)
        return {};
    // Dividing by 100.0 keeps the fraction: 250 gives 2.5, where integer division would give 2.
    return store::Value(static_cast<double>(hundredths) / 100.0);
}

const CodeRegisterDeclaration& PaymentTermsRegister() {
    // Built by the lambda on the first call and kept until the program ends, so callers may hold
    // the returned reference.
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s;
        s.windowId = ListWindowId::TUIL4Maksehto;
        s.title = QStringLiteral("Maksuehdot");
        s.registerName = QStringLiteral("Maksuehto");
        s.sortCaption1 = QStringLiteral("Maksuehtotunnus");
        s.sortCaption2 = QStringLiteral("Maksuehtoteksti");
        s.codeIndex = QStringLiteral("UNQ_MAKSEHTO");
        s.textIndex = QStringLiteral("IDX_MAKSEHTO_TEXT");
        s.codeField = QStringLiteral("MAKSEHTOTUNNUS");
        s.textField = QStringLiteral("MAKSEHTOTEXT");
        // The 3 here and the 35 on the next line equal the mask lengths in PaymentTermsFields;
        // check both places when a width changes.
        s.codeSearch = {QStringLiteral("Haetaan maksuehtoa"), QStringLiteral("Anna maksuehtotunnus"), 3, 1};
        s.textSearch = {QStringLiteral("Haetaan maksuehtoa"), QStringLiteral("Anna maksuehtoteksti"), 35, 1};
        s.columns = {
            {QStringLiteral("MAKSEHTOTUNNUS"), QStringLiteral("Tunnus"), 7, Qt::AlignLeft, {}, {}, {}},
            {QStringLiteral("MAKSEHTOTEXT"), QStringLiteral("Teksti"), 25, Qt::AlignLeft, {}, {}, {}},
            {QStringLiteral("KASSAPAIVIA"),
             QStringLiteral("Kassapäiviä"),
             9,
             Qt::AlignRight,
             {},
             ColumnFormat::ZeroBlank(0),
             {}},
            {QStringLiteral("CALC_KASSAAL"),
             QStringLiteral("Kassa-al %"),
             9,
             Qt::AlignRight,
             {},
             ColumnFormat::Fixed(1),
             PaymentTermsDiscountPercent},
            {QStringLiteral("NETTOPAIVIA"),
             QStringLiteral("Nettopäiviä"),
             9,
             Qt::AlignRight,
             {},
             ColumnFormat::ZeroBlank(0),
             {}},
        };
        s.menuLevel = kPaymentTermsMenuLevel;
        s.helpContext = kHelpPaymentTerms;
        s.transactionType = 0;
        s.makeView = [] { return std::make_unique<TDV3Maksehto>(); };
        s.makeEditor = [](CodeRegisterList& list, std::uint8_t isNew) {
            return std::make_unique<TUIE4Maksehto>(&list, isNew);
        };
        return s;
    }();
    return declaration;
}

namespace {

std::vector<EditorField<DO3Maksehto>> PaymentTermsFields() {
    using F = EditorField<DO3Maksehto>;
    // The first string of each field is also the key by which the editor's constructor fetches the
    // widget, so the two spellings must stay equal.
    F code = F::Make(QStringLiteral("EditKoodi"), QStringLiteral("LblKoodi"), QStringLiteral("Tunnus"),
                     &DO3Maksehto::MAKSEHTOTUNNUS);
    code.mask = QStringLiteral("!!!");
    code.required = true;
    F text = F::Make(QStringLiteral("EditTeksti"), QStringLiteral("LblTeksti"), QStringLiteral("Maksuehtoteksti"),
                     &DO3Maksehto::MAKSEHTOTEXT);
    text.mask = QString(35, QLatin1Char('X'));
    F cashDays = F::Make(QStringLiteral("NumKassapv"), QStringLiteral("LblKassapv"), QStringLiteral("Kassapäiviä"),
                         &DO3Maksehto::KASSAPAIVIA);
    F percent = F::Make(QStringLiteral("NumKassapros"), QStringLiteral("LblKassapros"),
                        QStringLiteral("Kassa-al. prosentti"), &DO3Maksehto::KASSAPROS);
    percent.decimals = 1;
    // 99.9 is the largest value below 100 that one decimal can express.
    percent.maximum = 99.9;
    F netDays = F::Make(QStringLiteral("NumNettopv"), QStringLiteral("LblNettopv"), QStringLiteral("Nettopäiviä"),
                        &DO3Maksehto::NETTOPAIVIA);
    return {code, text, cashDays, percent, netDays};
}

} // namespace

TUIE4Maksehto::TUIE4Maksehto(QWidget* ownerList, std::uint8_t newMode)
    : CodeRegisterEditor<DO3Maksehto>(ownerList, newMode, QStringLiteral("Maksuehto"), PaymentTermsFields(), 0, 1) {
    setObjectName(QStringLiteral("TUIE4Maksehto"));
    EditKoodi = Field(QStringLiteral("EditKoodi"));
    EditTeksti = Field(QStringLiteral("EditTeksti"));
    // The cast is unchecked: it relies on Field giving a NumberEdit for these three names, which
    // belong to the numeric members in PaymentTermsFields.
    NumKassapv = static_cast<NumberEdit*>(Field(QStringLiteral("NumKassapv")));
    NumKassapros = static_cast<NumberEdit*>(Field(QStringLiteral("NumKassapros")));
    NumNettopv = static_cast<NumberEdit*>(Field(QStringLiteral("NumNettopv")));
    StartEditor(BtnTalt, BtnEdel, 30, 50);
}

QWidget* CreatePaymentTermsWindow(QWidget* owner) {
    // The unique_ptr owns the list while it opens, so an exception from OpenSorted destroys it;
    // release hands it over after success.
    auto list = std::make_unique<TUIL4Maksehto>(owner, 0);
    list->OpenSorted();
    return list.release();
}

ORVEL_RUNS_AT_START void InstallRegisterPickers() {
    SetPickerBuilder(PickerKind::PaymentTerms, [](const PickerRequest& request) -> QWidget* {
        return BuildRegisterPicker<TUIL4Maksehto>(request.owner, request.text);
    });
}

} // namespace orvel
