#include "parties/parties_subsystem.h"
#include "products/products_subsystem.h"
#include "registers/registers_subsystem.h"
#include "shell/lists/picker_factory.h"
#include "tests/products/product_finding_fixture.h"
#include "tests/support/start_directory_guard.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace orvel {
namespace {

// Every picker that the subsystems register, run through the one protocol of
// the picker functions: on a data set with a few rows it is made unshown and
// positioned on a value typed in small letters, without an error shown and
// without a window left behind when it fails. A list that seeks the typed text
// on an index of another column (a name sought as a record id) fails here.
struct PickerCase {
    PickerKind kind;
    const char* name;
};

void PrintTo(const PickerCase& c, std::ostream* out) {
    *out << c.name;
}

class PickerConformance : public test::ProductFindingTest, public ::testing::WithParamInterface<PickerCase> {
protected:
    void SetUp() override {
        // Making the session points the frames at its database: point them back.
        GetSession();
        SetDefaultDatabaseProvider([this] { return &store.database; });
        GetSession()->User->Level = 0;
        InitRegistersSubsystem();
        InitPartiesSubsystem();
        InitProductsSubsystem();
        AddStandardProducts();
    }

private:
    test::StartDirectoryGuard startDirectory_{store.path()};
};

TEST_P(PickerConformance, OpensPositionedOnTextTypedInSmallLetters) {
    for (const char* typed : {"", "ab", "kuusio"}) {
        PickerRequest request;
        request.text = QString::fromLatin1(typed);
        const std::unique_ptr<QWidget> picker(CreatePicker(GetParam().kind, request));
        ASSERT_NE(picker, nullptr) << "typed \"" << typed << "\"";
        EXPECT_FALSE(picker->isVisible()) << "the asking window shows it";
        EXPECT_FALSE(picker->objectName().isEmpty()) << "tests and the window state find it by name";
        EXPECT_EQ(presenter.count(), 0) << "typed \"" << typed
                                        << "\": " << (presenter.count() > 0 ? presenter.last().text.toStdString() : "");
    }
}

#define PICKER(kind)                                                                                                   \
    PickerCase {                                                                                                       \
        PickerKind::kind, #kind                                                                                        \
    }

INSTANTIATE_TEST_SUITE_P(EveryRegisteredPicker, PickerConformance,
                         ::testing::Values(PICKER(Staff), PICKER(SupplierGroup), PICKER(CustomerGroup), PICKER(Title),
                                           PICKER(MailingList), PICKER(CustomerContact), PICKER(Customer),
                                           PICKER(Product), PICKER(Currency), PICKER(ProductGroup), PICKER(VatCode),
                                           PICKER(PaymentTerms), PICKER(Account), PICKER(DeliveryTerms),
                                           PICKER(DeliveryMethod), PICKER(RecyclingFee), PICKER(PrintForm),
                                           PICKER(SalesDistrict), PICKER(Supplier), PICKER(SupplierContact),
                                           PICKER(Material)),
                         [](const ::testing::TestParamInfo<PickerCase>& info) { return std::string(info.param.name); });

#undef PICKER

} // namespace
} // namespace orvel
