#pragma once

#include <QMap>
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace orvel {

// The picker functions: each makes one register or party list in pick mode,
// owned by the asking window, opened on the right index and positioned on the
// value the field holds; it returns the window unshown, or null. The asking
// window shows it, keeps it while it is open, and hears the choice through
// UM_PICKACCEPTED and UM_CHILDCLOSED carrying the list's window id. Nothing is
// shown when a list cannot be made or opened: the result is then null and no
// window is left behind.
//
// The lists live in the subsystems above the shell: each registers the
// builder of its picker at start-up (SetPickerBuilder). A picker whose list
// is not registered gives null, as a failed one does.
enum class PickerKind {
    Staff,
    SupplierGroup,
    CustomerGroup,
    Title,
    MailingList,
    CustomerContact,
    Customer,
    Product,
    Currency,
    ProductGroup,
    VatCode,
    PaymentTerms,
    Account,
    DeliveryTerms,
    DeliveryMethod,
    RecyclingFee,
    PrintForm,
    SalesDistrict,
    Supplier,
    SupplierContact,
    Material,
};

// What a builder is given: the owner and the arguments of the picker
// function that called it (text, number, second number and flag, as that
// function's own arguments fill them).
struct PickerRequest {
    QWidget* owner = nullptr;
    QString text;
    std::int32_t number = 0;
    std::int32_t number2 = 0;
    std::uint8_t flag = 0;
};

// Makes, opens, sets pick mode, positions and returns the window; it may
// throw, and a window it made must then be gone.
using PickerBuilder = std::function<QWidget*(const PickerRequest&)>;

using PickerBuilders = QMap<PickerKind, PickerBuilder>;

// Installs (or, with an empty builder, removes) the builder of a picker and
// returns the one it replaces.
PickerBuilder SetPickerBuilder(PickerKind kind, PickerBuilder builder);
// Every kind's builder at once, for the process-state snapshot.
PickerBuilders SetPickerBuilders(PickerBuilders builders);
bool HasPickerBuilder(PickerKind kind);
// Runs the kind's builder; null when there is none or it threw.
QWidget* CreatePicker(PickerKind kind, const PickerRequest& request);

QWidget* CreateStaffPicker(QWidget* owner, const QString& code, std::uint8_t readOnly);
QWidget* CreateSupplierGroupPicker(QWidget* owner, std::int16_t groupId);
QWidget* CreateCustomerGroupPicker(QWidget* owner, std::int16_t groupId);
QWidget* CreateTitlePicker(QWidget* owner, const QString& title);
QWidget* CreateMailingListPicker(QWidget* owner, const QString& code);
QWidget* CreateCustomerContactPicker(QWidget* owner, std::uint8_t pick);
QWidget* CreateCustomerPicker(QWidget* owner, const QString& name, std::uint8_t plain);
QWidget* CreateProductPicker(QWidget* owner);
QWidget* CreateCurrencyPicker(QWidget* owner, const QString& code);
QWidget* CreateProductGroupPicker(QWidget* owner);
QWidget* CreateVatCodePicker(QWidget* owner, std::int16_t vatCode);
QWidget* CreatePaymentTermsPicker(QWidget* owner, const QString& code);
QWidget* CreateAccountPicker(QWidget* owner, std::int32_t accountNumber, std::uint8_t readOnly);
QWidget* CreateDeliveryTermsPicker(QWidget* owner, const QString& code);
QWidget* CreateDeliveryMethodPicker(QWidget* owner, const QString& code);
QWidget* CreateRecyclingFeePicker(QWidget* owner, std::int16_t feeCode);
QWidget* CreatePrintFormPicker(QWidget* owner, std::int32_t documentType, std::int16_t formNumber);
QWidget* CreateSalesDistrictPicker(QWidget* owner, const QString& code);
QWidget* CreateSupplierPicker(QWidget* owner, const QString& name, std::uint8_t plain);
QWidget* CreateSupplierContactPicker(QWidget* owner, std::uint8_t pick);
QWidget* CreateMaterialPicker(QWidget* owner, const QString& code);

} // namespace orvel
