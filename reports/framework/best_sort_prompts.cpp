/*
 * Builds the two modal prompts that ask how a best-of report is sorted: a group of ranking keys
 * beside a group with two directions. Both go through the protected constructor that takes the key
 * list, and the product prompt then adds its own title and a rule that links the two groups. A
 * choice is read back as the checked radio id, so the order of the item texts decides what each
 * number means.
 */
#include "reports/framework/best_sort_prompts.h"

#include "platform/ui/form_building.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

// The product-group key of the best products, which ignores the direction.
constexpr int kGroupRanking = 4;

} // namespace

TUIP3AsparasLaj::TUIP3AsparasLaj(QWidget* owner)
    : TUIP3AsparasLaj(owner, {QStringLiteral("Myynnin mukaan"), QStringLiteral("Kateen mukaan"),
                              QStringLiteral("Kate % mukaan")}) {}

TUIP3AsparasLaj::TUIP3AsparasLaj(QWidget* owner, const QStringList& rankingItems) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3AsparasLaj"));
    setWindowTitle(QStringLiteral("Lajittelu"));
    RGAsparas = new QGroupBox(QStringLiteral("Paras asiakas"), PanelForm);
    AsparasItems = FillRadioBox(RGAsparas, QStringLiteral("RGAsparas"), rankingItems, this);
    RGLajittelu = new QGroupBox(QStringLiteral("Lajittelu"), PanelForm);
    LajitteluItems = FillRadioBox(RGLajittelu, QStringLiteral("RGLajittelu"),
                                  {QStringLiteral("Nouseva"), QStringLiteral("Laskeva")}, this);
    PanelLayout()->addWidget(RGAsparas, 0, 0);
    PanelLayout()->addWidget(RGLajittelu, 0, 1, Qt::AlignTop);
    // Starts on key 0 (sales) and direction 1 (descending), which holds until the caller sets its
    // own values.
    SetRanking(0);
    SetDirection(1);
}

int TUIP3AsparasLaj::Ranking() const {
    return AsparasItems->checkedId();
}

void TUIP3AsparasLaj::SetRanking(int index) {
    CheckRadio(AsparasItems, index);
}

int TUIP3AsparasLaj::Direction() const {
    return LajitteluItems->checkedId();
}

void TUIP3AsparasLaj::SetDirection(int index) {
    CheckRadio(LajitteluItems, index);
}

TUIP3TuparasLaj::TUIP3TuparasLaj(QWidget* owner)
    : TUIP3AsparasLaj(owner, {QStringLiteral("Myynnin mukaan"), QStringLiteral("Kateen mukaan"),
                              QStringLiteral("Kate % mukaan"), QStringLiteral("Määrän mukaan"),
                              QStringLiteral("Tuoteryhmän mukaan")}) {
    setObjectName(QStringLiteral("TUIP3TuparasLaj"));
    RGAsparas->setTitle(QStringLiteral("Paras tuote"));
    // A change of key toggles two buttons, the old one off and the new one on; only the second is
    // acted on. Unlike a click signal, idToggled also reports a change made in code, so the
    // direction group follows SetRanking too.
    connect(AsparasItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RGAsparasClick();
    });
}

void TUIP3TuparasLaj::RGAsparasClick() {
    // Only the enabling changes: with "Laskeva" checked and key 4 chosen, Direction() still
    // returns 1.
    RGLajittelu->setEnabled(Ranking() != kGroupRanking);
}

} // namespace orvel
