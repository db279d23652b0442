/*
 * Tests the panes that hold a product's extra texts and its suppliers. The fixture stores one
 * product, each pane receives a copy of it through ShowProduct, and the modal editors are operated
 * by functions queued before OpenEditor is called. What the editors write is checked twice, in the
 * pane's own rows and in the flags of the product that tell whether it has sales texts, purchase
 * texts or suppliers.
 */
#include "data/products/product_extras.h"
#include "data/products/product_tables.h"
#include "data/session.h"
#include "products/extras/product_extra_panes.h"
#include "tests/data/frames/older_family_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace orvel {
namespace {

class ProductExtraPanes : public test::OlderFamilyTest {
protected:
    ProductExtraPanes() {
        products = std::make_unique<TDB1ATuotteet>(db(), false);
        Ready(*products);
        COB1Tuotteet product;
        // A fixed id, by which Product() finds the row again.
        product.TuoteID = 5;
        product.Tuotenumero = QStringLiteral("R-5");
        product.Tuotenimi = QStringLiteral("Ruuvi");
        EXPECT_EQ(products->AppendObject(&product), 0);
    }
    ~ProductExtraPanes() override {
        // The table must go before the session it was opened in is freed.
        products.reset();
        FreeSession();
    }

    // Reads the row anew on each call and hands the copy to the caller, so the flags seen are
    // those in the table and not those a pane keeps in memory.
    std::unique_ptr<COB1Tuotteet> Product() {
        auto product = std::make_unique<COB1Tuotteet>();
        EXPECT_TRUE(products->GotoId(5));
        EXPECT_EQ(products->ReadInto(product.get()), 0);
        return product;
    }

    // Types lines into the open text editor and saves each; then closes it.
    static void TypeLines(const QList<QPair<QString, QString>>& lines) {
        QTimer::singleShot(0, [lines] {
            auto* editor = qobject_cast<TTuottextEdit*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->NumRivino->text(), QStringLiteral("1")) << "a new line proposes line 1";
            for (const auto& [number, text] : lines) {
                editor->NumRivino->setText(number);
                editor->EditTeksti->setText(text);
                editor->EditTeksti->setModified(true);
                editor->BtnTalt->click();
            }
            // Before close, so that the editor is closed with no change pending.
            editor->ClearModified();
            editor->close();
        });
    }

    // Leaves the cursor behind the last row, so a caller that needs a current row has to move it
    // first.
    static QStringList Shown(TTuottextBase& pane) {
        QStringList texts;
        OlderTableCursor* cursor = pane.Table;
        for (cursor->First(); !cursor->Eof(); cursor->Next())
            texts << cursor->FieldByName(QStringLiteral("Teksti")).AsString();
        return texts;
    }

    std::unique_ptr<TDB1ATuotteet> products;
};

TEST_F(ProductExtraPanes, TextLinesOfEachKindKeepTheirBits) {
    QWidget owner;
    TTuottextBase pane(&owner, db());
    pane.OpenList();
    pane.ShowProduct(Product());
    EXPECT_EQ(pane.windowTitle(), QStringLiteral("Tuotteen lisätekstit : Myyntitilaus"));
    EXPECT_EQ(pane.EditTuote->text(), QStringLiteral("R-5 Ruuvi"));

    // Entered as 2 and then 1, so the order shown below cannot come from the order of entry.
    TypeLines({{"2", "toinen"}, {"1", "ensimmäinen"}});
    pane.OpenEditor(1);
    EXPECT_EQ(Shown(pane), (QStringList{"ensimmäinen", "toinen"})) << "in line-number order";
    EXPECT_TRUE(pane.product().HasSalesTexts);

    pane.MenuNOstotext->trigger();
    EXPECT_EQ(pane.windowTitle(), QStringLiteral("Tuotteen lisätekstit : Ostotilaus"));
    EXPECT_TRUE(Shown(pane).isEmpty());
    TypeLines({{"1", "ostoon"}});
    pane.OpenEditor(1);
    EXPECT_EQ(Shown(pane), QStringList{QStringLiteral("ostoon")});

    pane.MenuNMyyntext->trigger();
    // One round for each of the two sales texts. The Yes is queued before the delete is triggered,
    // because the question is asked inside it.
    for (int i = 0; i < 2; ++i) {
        pane.Table->First();
        presenter.Answer(kResultYes);
        pane.MenuMPoista->trigger();
    }
    EXPECT_NE(presenter.last().text.indexOf(QStringLiteral("Tuoteteksti ollaan poistamassa")), -1);
    const std::unique_ptr<COB1Tuotteet> stored = Product();
    EXPECT_FALSE(stored->HasSalesTexts) << "the last sales-order text is gone";
    // Deleting the sales texts must not touch the flag of the other kind.
    EXPECT_TRUE(stored->HasPurchaseTexts);
}

TEST_F(ProductExtraPanes, TheSupplierPaneShowsItsProductAndColumns) {
    QWidget owner;
    TTuottoimBase pane(&owner, db());
    pane.OpenList();
    pane.ShowProduct(Product());
    EXPECT_EQ(pane.windowTitle(), QStringLiteral("Tuotteen toimittajat"));
    EXPECT_EQ(pane.EditTuote->text(), QStringLiteral("R-5 Ruuvi"));
    EXPECT_TRUE(pane.IsEmpty());

    // A supplier must be chosen before anything is stored.
    QTimer::singleShot(0, [this] {
        auto* editor = qobject_cast<TTuottoimEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        // Something is typed but no supplier is chosen: saving shows one message, and neither a
        // row nor the product's supplier flag is written.
        editor->EditTuotenumero->setText(QStringLiteral("X-1"));
        editor->EditTuotenumero->setModified(true);
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.count(), 1) << "error 5";
        editor->ClearModified();
        editor->close();
    });
    pane.OpenEditor(1);
    EXPECT_TRUE(pane.IsEmpty());
    EXPECT_FALSE(Product()->HasSuppliers);
}

} // namespace
} // namespace orvel
