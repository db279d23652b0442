#include "sales_windows/offer_editor/offer_editor_window.h"

#include "tests/offer_windows/editor/offer_editor_fixture.h"

#include <vector>

namespace orvel::test {
namespace {

using OfferEditorWindow = OfferEditorFixture;

TEST_F(OfferEditorWindow, ClosingReportsTheDocumentWindowThenTheEditorId) {
    TUIE3TarjousE window(nullptr, nullptr, true, 0, QStringLiteral("Tarjous"));
    std::vector<int> closed;
    QObject::connect(&window, &TUIE3TarjousA::WindowClosed, [&](int id) { closed.push_back(id); });
    window.show();
    window.close();
    EXPECT_EQ(closed, (std::vector<int>{200, 94}));
}

} // namespace
} // namespace orvel::test
