/*
 * Opens picker windows by kind, so that a form needs no knowledge of the window's class. Builders
 * are registered in one table keyed by PickerKind; the small functions at the end pack their
 * arguments into a PickerRequest through Text or Number, and CreatePicker finds the builder and
 * runs it. A kind without a builder and a builder that throws both give nullptr, so callers have
 * to check the result.
 */
#include "shell/lists/picker_factory.h"

#include <QLoggingCategory>
#include <QMap>
#include <QWidget>

#include <exception>
#include <utility>

Q_LOGGING_CATEGORY(lcPickers, "orvel.shell.pickers")

namespace orvel {

namespace {

// Built at the first call, so a builder may be registered even while other static objects are
// still being set up.
PickerBuilders& Builders() {
    static PickerBuilders builders;
    return builders;
}

// Fills only the text and the flag; the numbers keep the defaults of PickerRequest, so a builder
// must read the fields its kind is sent.
QWidget* Text(PickerKind kind, QWidget* owner, const QString& text, std::uint8_t flag = 0) {
    PickerRequest request;
    request.owner = owner;
    request.text = text;
    request.flag = flag;
    return CreatePicker(kind, request);
}

QWidget* Number(PickerKind kind, QWidget* owner, std::int32_t number, std::uint8_t flag = 0, std::int32_t number2 = 0) {
    PickerRequest request;
    request.owner = owner;
    request.number = number;
    request.number2 = number2;
    request.flag = flag;
    return CreatePicker(kind, request);
}

} // namespace

// Returns the builder that was replaced, so a caller can put it back later. If the kind had none,
// the result is empty, and passing that empty builder in again removes the kind.
PickerBuilder SetPickerBuilder(PickerKind kind, PickerBuilder builder) {
    PickerBuilder previous = Builders().take(kind);
    // An empty builder is not stored, so for kinds set here HasPickerBuilder means there is
    // something to call.
    if (builder)
        Builders().insert(kind, std::move(builder));
    return previous;
}

// Swaps the whole table and does not merge: kinds missing from the new one have no builder
// afterwards. The old table is returned and can be set again.
PickerBuilders SetPickerBuilders(PickerBuilders builders) {
    return std::exchange(Builders(), std::move(builders));
}

bool HasPickerBuilder(PickerKind kind) {
    return Builders().contains(kind);
}

QWidget* CreatePicker(PickerKind kind, const PickerRequest& request) {
    const auto found = Builders().constFind(kind);
    if (found == Builders().constEnd())
        return nullptr;
    try {
        // found points into the table while the builder runs, so a builder must not replace or
        // remove its own entry.
        return (*found)(request);
    } catch (const std::exception& error) {
        // The table frame has shown its own message; the field offers no choice.
        qCWarning(lcPickers) << "picker" << static_cast<int>(kind) << "failed:" << error.what();
    } catch (...) {
        // Something thrown that is not a std::exception has no text to log, so only the kind's
        // number is written.
        qCWarning(lcPickers) << "picker" << static_cast<int>(kind) << "failed";
    }
    return nullptr;
}

// The flag's meaning depends on the kind: here it carries readOnly, for the contact pickers pick,
// for customers and suppliers plain.
QWidget* CreateStaffPicker(QWidget* owner, const QString& code, std::uint8_t readOnly) {
    return Text(PickerKind::Staff, owner, code, readOnly);
}
QWidget* CreateSupplierGroupPicker(QWidget* owner, std::int16_t groupId) {
    return Number(PickerKind::SupplierGroup, owner, groupId);
}
QWidget* CreateCustomerGroupPicker(QWidget* owner, std::int16_t groupId) {
    return Number(PickerKind::CustomerGroup, owner, groupId);
}
QWidget* CreateTitlePicker(QWidget* owner, const QString& title) {
    return Text(PickerKind::Title, owner, title);
}
QWidget* CreateMailingListPicker(QWidget* owner, const QString& code) {
    return Text(PickerKind::MailingList, owner, code);
}
// The 0 only fills the number's place, since the flag comes after it.
QWidget* CreateCustomerContactPicker(QWidget* owner, std::uint8_t pick) {
    return Number(PickerKind::CustomerContact, owner, 0, pick);
}
QWidget* CreateCustomerPicker(QWidget* owner, const QString& name, std::uint8_t plain) {
    return Text(PickerKind::Customer, owner, name, plain);
}
QWidget* CreateProductPicker(QWidget* owner) {
    return Number(PickerKind::Product, owner, 0);
}
QWidget* CreateCurrencyPicker(QWidget* owner, const QString& code) {
    return Text(PickerKind::Currency, owner, code);
}
QWidget* CreateProductGroupPicker(QWidget* owner) {
    return Number(PickerKind::ProductGroup, owner, 0);
}
QWidget* CreateVatCodePicker(QWidget* owner, std::int16_t vatCode) {
    return Number(PickerKind::VatCode, owner, vatCode);
}
QWidget* CreatePaymentTermsPicker(QWidget* owner, const QString& code) {
    return Text(PickerKind::PaymentTerms, owner, code);
}
QWidget* CreateAccountPicker(QWidget* owner, std::int32_t accountNumber, std::uint8_t readOnly) {
    return Number(PickerKind::Account, owner, accountNumber, readOnly);
}
QWidget* CreateDeliveryTermsPicker(QWidget* owner, const QString& code) {
    return Text(PickerKind::DeliveryTerms, owner, code);
}
QWidget* CreateDeliveryMethodPicker(QWidget* owner, const QString& code) {
    return Text(PickerKind::DeliveryMethod, owner, code);
}
QWidget* CreateRecyclingFeePicker(QWidget* owner, std::int16_t feeCode) {
    return Number(PickerKind::RecyclingFee, owner, feeCode);
}
// The order changes here: the form number goes into number and the document type into number2.
// Document type 3 with form 12 gives number 12 and number2 3, and the flag is passed as 0 only to
// reach the last parameter.
QWidget* CreatePrintFormPicker(QWidget* owner, std::int32_t documentType, std::int16_t formNumber) {
    return Number(PickerKind::PrintForm, owner, formNumber, 0, documentType);
}
QWidget* CreateSalesDistrictPicker(QWidget* owner, const QString& code) {
    return Text(PickerKind::SalesDistrict, owner, code);
}
QWidget* CreateSupplierPicker(QWidget* owner, const QString& name, std::uint8_t plain) {
    return Text(PickerKind::Supplier, owner, name, plain);
}
QWidget* CreateSupplierContactPicker(QWidget* owner, std::uint8_t pick) {
    return Number(PickerKind::SupplierContact, owner, 0, pick);
}
QWidget* CreateMaterialPicker(QWidget* owner, const QString& code) {
    return Text(PickerKind::Material, owner, code);
}

} // namespace orvel
