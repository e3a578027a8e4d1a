/*
 * Page for a pressure instrument's configuration table: one combo box per parameter, built from
 * KDX82_Parameter, plus backlight options and an averaging switch. Frames appear only for the user
 * unit and the chosen calculation, and buttons read, write, load, save and compare. The values
 * live in tabelle: WertZeigen puts them into the boxes, and KDX82_KonfigWert_CheckEingaben checks
 * the boxes against it through KDX82_Pruefen. fuellen is set while the page changes boxes itself,
 * so those changes neither count as edits nor switch frames through the signals. bearbeitet,
 * dateiGeladen, vollstaendig and geraetWerte together decide HatUngeschriebenes, the compare
 * button and the red marks.
 */
#include "pressure/PressurePage.h"

#include "base/Messages.h"
#include "base/Texts.h"
#include "files/model/Druckkonfigurationsdatei.h"
#include "pressure/KonfigVergleich.h"
#include "widgets/ControlArray.h"
#include "widgets/Twips.h"
#include "window/InstrumentFields.h"
#include "window/WindowFileHooks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Boxes with frame rules of their own.
constexpr int BoxLicht = 0;
// Indices into KDX82_Parameter that are also the slots of the box and label arrays.
constexpr int BoxMittelung = 2;
constexpr int BoxEinheit = 3;
constexpr int BoxRechnung = 7;
constexpr int ListeUser = 10; // "user" in the unit list

// Widths in twips, converted by Tw; the backlight options are indented by the label width so they
// line up under the boxes.
constexpr int LabelBreite = 3300;
constexpr int BoxBreite = 2400;

// The button only gets its name here; SetzeTexte sets its text.
QPushButton* Knopf(QWidget* eltern, const QString& name) {
    auto* b = new QPushButton(eltern);
    b->setObjectName(name);
    return b;
}

} // namespace

// Order matters: SetzeTexte fills the choice lists, and only then does Zuruecksetzen set the
// frames from the boxes' indices and hide the configuration.
PressurePage::PressurePage(InstrumentFields& felder, QWidget* parent) : InstrumentPage(felder, parent) {
    Aufbauen();
    SetzeTexte();
    Zuruecksetzen();
}

// One row: label, box, unit.
QWidget* PressurePage::Zeile(int n, QWidget* eltern) {
    // n is the parameter index and also the slot in LabelName, cmb_82Konfig and LabelComment; each
    // row fills all three.
    const KDX82Parameter& p = KDX82_Parameter()[n];
    auto* zeile = new QWidget(eltern);
    auto* layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(0, 0, 0, 0);
    LabelName[n] = new QLabel(zeile);
    LabelName[n]->setObjectName(Feldelement("LabelName", n));
    LabelName[n]->setFixedWidth(Tw(LabelBreite));
    LabelName[n]->setWordWrap(true);
    cmb_82Konfig[n] = new QComboBox(zeile);
    cmb_82Konfig[n]->setObjectName(Feldelement("cmb_82Konfig", n));
    // A free-value parameter gets an editable box of fixed width that never adds the typed text to
    // its list; a choice box sizes itself to its longest choice.
    if (!p.Auswahl()) {
        cmb_82Konfig[n]->setEditable(true);
        cmb_82Konfig[n]->setInsertPolicy(QComboBox::NoInsert);
        cmb_82Konfig[n]->setFixedWidth(Tw(BoxBreite));
    } else {
        cmb_82Konfig[n]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    LabelComment[n] = new QLabel(zeile);
    LabelComment[n]->setObjectName(Feldelement("LabelComment", n));
    layout->addWidget(LabelName[n]);
    layout->addWidget(cmb_82Konfig[n]);
    layout->addWidget(LabelComment[n]);
    layout->addStretch(1);
    return zeile;
}

void PressurePage::Aufbauen() {
    // Everything sits in a scroll area that resizes its content, so the page can be shorter than
    // the table.
    auto* rollen = new QScrollArea(this);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    auto* inhalt = new QWidget;
    rollen->setWidget(inhalt);
    auto* seite = new QVBoxLayout(this);
    seite->setContentsMargins(0, 0, 0, 0);
    seite->addWidget(rollen);
    auto* spalte = new QVBoxLayout(inhalt);

    // Until a configuration is shown the page says how to get one.
    lbl_82Hinweis = new QLabel(inhalt);
    lbl_82Hinweis->setObjectName(QStringLiteral("lbl_82Hinweis"));
    lbl_82Hinweis->setWordWrap(true);
    spalte->addWidget(lbl_82Hinweis);

    frm_KDX82Konf = new QFrame(inhalt);
    frm_KDX82Konf->setObjectName(QStringLiteral("frm_KDX82Konf"));
    frm_KDX82Konf->setFrameShape(QFrame::StyledPanel);
    auto* konf = new QVBoxLayout(frm_KDX82Konf);

    // Backlight with its three option buttons.
    konf->addWidget(Zeile(BoxLicht, frm_KDX82Konf));
    auto* optionen = new QHBoxLayout;
    optionen->addSpacing(Tw(LabelBreite));
    // The group makes the three options exclusive, with ids 0..2 matching the option numbers.
    auto* gruppe = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
        opt_backlight[k] = new QRadioButton(frm_KDX82Konf);
        opt_backlight[k]->setObjectName(Feldelement("opt_backlight", k));
        gruppe->addButton(opt_backlight[k], k);
        optionen->addWidget(opt_backlight[k]);
        // BacklightKlick leaves the backlight box enabled only for the middle option.
        connect(opt_backlight[k], &QRadioButton::clicked, this, [this, k] { BacklightKlick(k); });
    }
    optionen->addStretch(1);
    konf->addLayout(optionen);

    konf->addWidget(Zeile(1, frm_KDX82Konf));
    QWidget* mittelung = Zeile(BoxMittelung, frm_KDX82Konf);
    chk_82tAVG = new QCheckBox(mittelung);
    chk_82tAVG->setObjectName(QStringLiteral("chk_82tAVG"));
    // Position 3 comes after the label, box and unit and before the stretch, so the check box sits
    // right after the averaging row's unit.
    static_cast<QHBoxLayout*>(mittelung->layout())->insertWidget(3, chk_82tAVG);
    connect(chk_82tAVG, &QCheckBox::clicked, this, [this] { MittelungKlick(); });
    konf->addWidget(mittelung);
    konf->addWidget(Zeile(BoxEinheit, frm_KDX82Konf));

    frm_USER = new QGroupBox(frm_KDX82Konf);
    frm_USER->setObjectName(QStringLiteral("frm_USER"));
    auto* user = new QVBoxLayout(frm_USER);
    // Parameters 4..6 belong to the user frame, which UserRahmen shows only for the user unit.
    for (int n : {4, 5, 6})
        user->addWidget(Zeile(n, frm_USER));
    konf->addWidget(frm_USER);

    konf->addWidget(Zeile(BoxRechnung, frm_KDX82Konf));

    // The three calculation frames share one place; at most one is visible.
    auto* calcPlatz = new QWidget(frm_KDX82Konf);
    auto* calcGitter = new QGridLayout(calcPlatz);
    calcGitter->setContentsMargins(0, 0, 0, 0);
    // Calculation k shows parameters 8 and 9, 10, or 11 and 12. All three frames share grid cell
    // 0,0 and overlap, and CalcRahmen shows the one matching the box.
    const QList<QList<int>> calcZeilen{{8, 9}, {10}, {11, 12}};
    for (int k = 1; k <= 3; ++k) {
        frm_CALC[k] = new QGroupBox(calcPlatz);
        frm_CALC[k]->setObjectName(Feldelement("frm_CALC", k));
        auto* l = new QVBoxLayout(frm_CALC[k]);
        for (int n : calcZeilen[k - 1])
            l->addWidget(Zeile(n, frm_CALC[k]));
        calcGitter->addWidget(frm_CALC[k], 0, 0, Qt::AlignTop);
    }
    konf->addWidget(calcPlatz);

    frm_CALC_SpedFlo = new QFrame(frm_KDX82Konf);
    frm_CALC_SpedFlo->setObjectName(QStringLiteral("frm_CALC_SpedFlo"));
    auto* spedFlo = new QVBoxLayout(frm_CALC_SpedFlo);
    spedFlo->setContentsMargins(0, 0, 0, 0);
    // Parameters 13..17, shown for calculations 2 and 3 only.
    for (int n = 13; n <= 17; ++n)
        spedFlo->addWidget(Zeile(n, frm_CALC_SpedFlo));
    konf->addWidget(frm_CALC_SpedFlo);

    auto* kommentar = new QHBoxLayout;
    lbl_82Comment = new QLabel(frm_KDX82Konf);
    lbl_82Comment->setObjectName(QStringLiteral("lbl_82Comment"));
    lbl_82Comment->setFixedWidth(Tw(LabelBreite));
    txb82_Kommentar = new QLineEdit(frm_KDX82Konf);
    txb82_Kommentar->setObjectName(QStringLiteral("txb82_Kommentar"));
    txb82_Kommentar->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    kommentar->addWidget(lbl_82Comment);
    kommentar->addWidget(txb82_Kommentar, 1);
    konf->addLayout(kommentar);

    auto* knoepfe = new QHBoxLayout;
    btn_82Konf_speichern = Knopf(frm_KDX82Konf, QStringLiteral("btn_82Konf_speichern"));
    btn_82Konf_load = Knopf(frm_KDX82Konf, QStringLiteral("btn_82Konf_load"));
    btn_82Konf_save = Knopf(frm_KDX82Konf, QStringLiteral("btn_82Konf_save"));
    btn_82Konf_vergleichen = Knopf(frm_KDX82Konf, QStringLiteral("btn_82Konf_vergleichen"));
    knoepfe->addWidget(btn_82Konf_speichern);
    knoepfe->addWidget(btn_82Konf_load);
    knoepfe->addWidget(btn_82Konf_save);
    knoepfe->addWidget(btn_82Konf_vergleichen);
    knoepfe->addStretch(1);
    konf->addLayout(knoepfe);
    spalte->addWidget(frm_KDX82Konf);

    // Read and tare stay usable while the configuration frame is hidden.
    auto* aussen = new QHBoxLayout;
    btn_82Konf_laden = Knopf(inhalt, QStringLiteral("btn_82Konf_laden"));
    aussen->addWidget(btn_82Konf_laden);
    for (int k = 0; k < 2; ++k) {
        btn_82Konfig_TareSet[k] = Knopf(inhalt, Feldelement("btn_82Konfig_TareSet", k));
        aussen->addWidget(btn_82Konfig_TareSet[k]);
        connect(btn_82Konfig_TareSet[k], &QPushButton::clicked, this, [this, k] { TareKlick(k); });
    }
    aussen->addStretch(1);
    spalte->addLayout(aussen);
    spalte->addStretch(1);

    connect(btn_82Konf_laden, &QPushButton::clicked, this, [this] { KDX82_KonfigLaden(); });
    connect(btn_82Konf_speichern, &QPushButton::clicked, this, [this] { KonfigSchreibenKlick(); });
    connect(btn_82Konf_load, &QPushButton::clicked, this, [this] {
        // Loading and saving a file go through the window's hooks; an unset hook makes the button
        // do nothing.
        if (f.DateiOeffnenProc)
            f.DateiOeffnenProc(DateiTyp::Druckkonfiguration);
    });
    connect(btn_82Konf_save, &QPushButton::clicked, this, [this] {
        // An unknown unit code that is selected, or a failed check, stops the save; each shows its
        // own message first.
        if (!FremdeEinheitVerweigertDatei() && KDX82_KonfigWert_CheckEingaben() == 0 && f.DateiSpeichernUnter)
            f.DateiSpeichernUnter(DateiTyp::Druckkonfiguration);
    });
    connect(btn_82Konf_vergleichen, &QPushButton::clicked, this, [this] { VergleichZeigen(); });
    // Any change the user makes in the boxes is an edit until the next read or whole write.
    const auto bearbeiten = [this] {
        // While fuellen is set, the change is the page's own. Once bearbeitet is set, the signal
        // has already gone out, so it is sent once until the flag is cleared.
        if (fuellen || bearbeitet)
            return;
        bearbeitet = true;
        emit UngeschriebenesGeaendert();
    };
    // currentTextChanged fires for a choice from the list and for typing in an editable box alike.
    for (QComboBox* box : cmb_82Konfig)
        connect(box, &QComboBox::currentTextChanged, this, bearbeiten);
    for (QRadioButton* knopf : opt_backlight)
        connect(knopf, &QRadioButton::clicked, this, bearbeiten);
    connect(chk_82tAVG, &QCheckBox::clicked, this, bearbeiten);
    // The frames follow the unit and calculation boxes only for the user's changes; while filling,
    // WertZeigen calls UserRahmen and CalcRahmen itself.
    connect(cmb_82Konfig[BoxEinheit], &QComboBox::currentIndexChanged, this, [this] {
        if (!fuellen)
            UserRahmen();
    });
    connect(cmb_82Konfig[BoxRechnung], &QComboBox::currentIndexChanged, this, [this] {
        if (!fuellen)
            CalcRahmen();
    });
}

void PressurePage::SetzeTexte() {
    // Refilling the choice lists must not count as an edit; the scope guard clears fuellen on
    // every exit.
    fuellen = true;
    const auto ende = qScopeGuard([this] { fuellen = false; });
    for (const KDX82Parameter& p : KDX82_Parameter()) {
        LabelName[p.index]->setText(p.label.Text());
        LabelComment[p.index]->setText(p.einheit.Text());
        if (p.Auswahl()) {
            QComboBox* box = cmb_82Konfig[p.index];
            // The index is saved before clear() and set again after the refill, so a language
            // change keeps the choice.
            const int index = box->currentIndex();
            box->clear();
            box->addItems(p.Auswahltexte());
            // An unknown unit code is added back as the last entry, after the known units.
            if (p.index == BoxEinheit && einheitFremd)
                box->addItem(KDX82_FremdeEinheitText(*einheitFremd));
            box->setCurrentIndex(index);
        }
    }
    opt_backlight[0]->setText(TextFor(891));
    opt_backlight[1]->setText(QStringLiteral("auto"));
    opt_backlight[2]->setText(TextFor(890));
    chk_82tAVG->setText(TextFor(609));
    // A disabled averaging box shows the word for "off" in the current language (its own state:
    // a page on a tab not shown is disabled as a whole).
    if (!cmb_82Konfig[BoxMittelung]->isEnabledTo(this))
        cmb_82Konfig[BoxMittelung]->setEditText(TextFor(891));
    frm_USER->setTitle(TextFor(611));
    lbl_82Hinweis->setText(TextFor(489));
    // The tooltips contain the translated unit text, so they are rebuilt for the new language.
    BereicheZeigen();
    frm_CALC[1]->setTitle(TextFor(617));
    frm_CALC[2]->setTitle(TextFor(618));
    frm_CALC[3]->setTitle(TextFor(619));
    lbl_82Comment->setText(TextFor(932));
    // The preset comment follows the language; a comment of the user's stays.
    if (txb82_Kommentar->text() == kommentarVorgabe)
        txb82_Kommentar->setText(TextFor(601));
    // Stored after the comparison, so the next language change still recognises the old preset
    // text.
    kommentarVorgabe = TextFor(601);
    btn_82Konf_laden->setText(TextFor(602));
    btn_82Konf_speichern->setText(TextFor(956));
    btn_82Konf_load->setText(TextFor(639));
    btn_82Konf_save->setText(TextFor(640));
    btn_82Konf_vergleichen->setText(TextFor(473));
    btn_82Konfig_TareSet[0]->setText(QStringLiteral("Set Tare"));
    btn_82Konfig_TareSet[1]->setText(QStringLiteral("Reset Tare"));
}

void PressurePage::Zuruecksetzen() {
    // Another instrument: nothing of the previous configuration stays.
    tabelle = KDX82Tabelle();
    geraetWerte.reset();
    // This also removes the previous instrument's unknown-unit entry from the unit box.
    FremdeEinheitZeigen(std::nullopt);
    dateiGeladen = false;
    bearbeitet = false;
    frm_KDX82Konf->hide();
    // The frames follow the boxes as they now stand.
    UserRahmen();
    CalcRahmen();
    SetzeVollstaendig(false);
    // With dateiGeladen false nothing is marked: every box gets the default palette, and
    // UngeschriebenesGeaendert goes out.
    Markieren();
}

void PressurePage::SetzeVollstaendig(bool ja) {
    vollstaendig = ja;
    // The hint is visible exactly while no complete table is shown; writing to the instrument and
    // saving a file both need a complete table.
    lbl_82Hinweis->setVisible(!ja);
    btn_82Konf_speichern->setEnabled(ja);
    btn_82Konf_save->setEnabled(ja);
    VergleichFreigeben();
}

void PressurePage::BereicheZeigen() {
    // The editable boxes name their allowed range and unit; a choice box shows its choices.
    for (const KDX82Parameter& p : KDX82_Parameter()) {
        // Choice boxes and parameters whose min is not below their max get no tooltip.
        if (p.Auswahl() || p.min >= p.max)
            continue;
        // A parameter whose decimals come from another box formats its range with that box's
        // current index; with no selection (-1), 0 decimals are used.
        const int dezimalIndex = p.stellenVon >= 0 ? qMax(0, cmb_82Konfig[p.stellenVon]->currentIndex()) : 0;
        cmb_82Konfig[p.index]->setToolTip(TextFor(484)
                                              .arg(KDX82_WertText(p.index, p.min, dezimalIndex),
                                                   KDX82_WertText(p.index, p.max, dezimalIndex),
                                                   p.einheit.Text())
                                              .trimmed());
    }
}

void PressurePage::UserRahmen() {
    // Only index ListeUser of the unit box shows parameters 4..6.
    frm_USER->setVisible(cmb_82Konfig[BoxEinheit]->currentIndex() == ListeUser);
}

void PressurePage::CalcRahmen() {
    // Index 0, or -1 for an empty box, hides every calculation frame. 1..3 shows the matching
    // frame, and 2 and 3 also show parameters 13..17.
    const int k = cmb_82Konfig[BoxRechnung]->currentIndex();
    for (int i = 1; i <= 3; ++i)
        frm_CALC[i]->setVisible(i == k);
    frm_CALC_SpedFlo->setVisible(k == 2 || k == 3);
}

void PressurePage::BacklightKlick(int k) {
    // Only the middle option leaves the value box editable.
    cmb_82Konfig[BoxLicht]->setEnabled(k == 1);
}

void PressurePage::MittelungKlick() {
    QComboBox* box = cmb_82Konfig[BoxMittelung];
    box->setEnabled(chk_82tAVG->isChecked());
    // Turning averaging on replaces text 891 with "1" as a starting value, and a typed value
    // stays; turning it off shows text 891 in the disabled box.
    if (box->isEnabled() && box->currentText() == TextFor(891))
        box->setEditText(QStringLiteral("1"));
    else if (!box->isEnabled())
        box->setEditText(TextFor(891));
}

bool PressurePage::WertZeigen(int n) {
    const KDX82Parameter& p = KDX82_Parameter()[n];
    // n is both the parameter index and the slot in tabelle.
    const qint32 wert = tabelle.KDX82_KonfigWert[n];
    QComboBox* box = cmb_82Konfig[n];
    switch (p.darstellung) {
    case Darstellung::Licht: {
        // Value 4 selects the first option and 121 the third; any other value selects the middle
        // one, which also enables the box showing that value.
        const int k = wert == 4 ? 0 : wert == 121 ? 2 : 1;
        opt_backlight[k]->setChecked(true);
        box->setEditText(KDX82_WertText(n, wert));
        box->setEnabled(k == 1);
        return true;
    }
    case Darstellung::Mittelung:
        // Zero means averaging is off: the switch is unchecked and the box disabled, but it still
        // shows the value's own text.
        chk_82tAVG->setChecked(wert != 0);
        box->setEditText(KDX82_WertText(n, wert));
        box->setEnabled(wert != 0);
        return true;
    case Darstellung::Einheit:
        // A unit code outside the known list is added as an extra last entry and selected, rather
        // than refusing the table.
        if (!KDX82_EinheitBekannt(wert)) {
            // Shown as it is, so a write does not change the instrument's unit unasked.
            FremdeEinheitZeigen(wert);
            box->setCurrentIndex(box->count() - 1);
            UserRahmen();
            return true;
        }
        // A known unit removes any extra entry before the list index is chosen.
        FremdeEinheitZeigen(std::nullopt);
        [[fallthrough]];
    case Darstellung::Liste: {
        const std::optional<int> index = KDX82_ListenIndex(n, wert);
        // A value without a list entry stops the display; KDX82_KonfigAnzeigen then names the
        // parameter in its message.
        if (!index)
            return false;
        box->setCurrentIndex(*index);
        if (n == BoxEinheit)
            UserRahmen();
        if (n == BoxRechnung)
            CalcRahmen();
        return true;
    }
    default: {
        // The decimals are the current index of the box that stellenVon refers to.
        const int dezimalen = p.stellenVon >= 0 ? cmb_82Konfig[p.stellenVon]->currentIndex() : 0;
        box->setEditText(KDX82_WertText(n, wert, dezimalen));
        return true;
    }
    }
}

qint16 PressurePage::KDX82_KonfigWert_CheckEingaben() {
    KDX82Eingaben e;
    // The same mapping as BacklightKlick: the first option gives 0, the third 2, otherwise 1.
    e.backlight = opt_backlight[0]->isChecked() ? 0 : opt_backlight[2]->isChecked() ? 2 : 1;
    e.tAvg = chk_82tAVG->isChecked();
    for (int n = 0; n < KDX82_Anzahl; ++n) {
        e.text[n] = cmb_82Konfig[n]->currentText();
        e.listenIndex[n] = cmb_82Konfig[n]->currentIndex();
    }
    // The unknown unit code goes to the check only while its extra entry is selected.
    if (FremdeEinheitGewaehlt())
        e.einheitFremd = einheitFremd;
    const KDX82Pruefung pruefung = KDX82_Pruefen(e, tabelle);
    // The check can hand back a text for box 12; it is written under fuellen, so it does not count
    // as an edit.
    if (pruefung.box12) {
        fuellen = true;
        const auto ende = qScopeGuard([this] { fuellen = false; });
        cmb_82Konfig[12]->setEditText(*pruefung.box12);
    }
    // fehler is the index of the box that failed, or negative when none did. The message gives
    // that number after the caption, and focus moves only to a box the user can see.
    if (pruefung.fehler >= 0) {
        Meldung(TextFor(714), f.Caption + QLatin1Char(' ') + QString::number(pruefung.fehler),
                MeldungSymbol::Ausruf);
        QComboBox* box = cmb_82Konfig[pruefung.fehler];
        if (box->isVisibleTo(this))
            box->setFocus();
    }
    return pruefung.Ergebnis();
}

int PressurePage::KDX82_KonfigAnzeigen() {
    // While filling, box changes are not edits and do not switch frames through the signals;
    // WertZeigen switches them itself.
    fuellen = true;
    const auto ende = qScopeGuard([this] { fuellen = false; });
    for (int n = 0; n < KDX82_Anzahl; ++n) {
        // Stops at the first value that cannot be shown and returns 1, leaving the earlier boxes
        // filled and the page incomplete; 0 once every value is shown.
        if (!WertZeigen(n)) {
            Meldung(TextFor(470).arg(LabelName[n]->text()), f.Caption, MeldungSymbol::Ausruf);
            return 1;
        }
    }
    SetzeVollstaendig(true);
    return 0;
}

void PressurePage::Markieren() {
    // Red text and button text for each box whose table value differs from the instrument's while
    // a file is loaded; every other box gets the default palette back.
    const QList<int> anders = Unterschiede();
    for (int n = 0; n < KDX82_Anzahl; ++n) {
        QComboBox* box = cmb_82Konfig[n];
        if (anders.contains(n)) {
            QPalette rot = box->palette();
            rot.setColor(QPalette::Text, Qt::red);
            rot.setColor(QPalette::ButtonText, Qt::red);
            box->setPalette(rot);
        } else {
            box->setPalette(QPalette());
        }
    }
    VergleichFreigeben();
    // Emitted on every call, because the marks and the unwritten state depend on the same values.
    emit UngeschriebenesGeaendert();
}

bool PressurePage::HatUngeschriebenes() const {
    // A file's values count where the instrument's are unknown or differ.
    return vollstaendig && (bearbeitet || (dateiGeladen && (!geraetWerte || !Unterschiede().isEmpty())));
}

void PressurePage::VergleichFreigeben() {
    // Whatever the page shows, read or loaded, can be compared with the instrument's copy.
    btn_82Konf_vergleichen->setEnabled(vollstaendig && geraetWerte.has_value());
}

QList<int> PressurePage::Unterschiede() const {
    // The marks show a loaded file against the instrument.
    return dateiGeladen ? Abweichungen() : QList<int>();
}

QList<int> PressurePage::Abweichungen() const {
    QList<int> anders;
    if (!geraetWerte)
        return anders;
    for (int n = 0; n < KDX82_Anzahl; ++n)
        if (tabelle.KDX82_KonfigWert[n] != (*geraetWerte)[n])
            anders << n;
    return anders;
}

void PressurePage::VergleichZeigen() {
    // Without the instrument's values nothing happens; the button is disabled then anyway.
    if (!geraetWerte)
        return;
    // What a write would send, the boxes as they stand included; a box the write would refuse
    // gets the write's message and no comparison.
    const qint16 pruefung = KDX82_KonfigWert_CheckEingaben();
    // The marks are updated even when the check fails.
    Markieren();
    if (pruefung != 0)
        return;
    QList<VergleichZeile> zeilen;
    // Abweichungen, not Unterschiede, so a read table with edits can be compared too, not only a
    // loaded file; an empty list shows text 474.
    for (int n : Abweichungen())
        zeilen.append({LabelName[n]->text(), KDX82_AnzeigeText(n, *geraetWerte),
                       KDX82_AnzeigeText(n, tabelle.KDX82_KonfigWert)});
    KonfigVergleichZeigen(this, zeilen);
}

bool PressurePage::DateiLaden(const QByteArray& inhalt) {
    // Three stages, each ending in its own message and false with tabelle unchanged: the file's
    // format, its content, then whether the merged table can be shown.
    const std::variant<DruckdateiInhalt, Lesefehler> gelesen = DruckdateiLesen(inhalt);
    if (const Lesefehler* fehler = std::get_if<Lesefehler>(&gelesen)) {
        LesefehlerMelden(*fehler, f.Caption);
        return false;
    }
    const DruckdateiInhalt& datei = std::get<DruckdateiInhalt>(gelesen);
    if (const std::optional<DruckdateiAblehnung> nein = DruckdateiPruefen(datei)) {
        // With zugriff set the file is refused as a whole; otherwise the message names the
        // parameter and the refused value.
        if (nein->zugriff)
            Meldung(TextFor(724), f.Caption, MeldungSymbol::Ausruf);
        else
            Meldung(TextFor(472).arg(LabelName[nein->index]->text(), QString::number(nein->wert)), f.Caption,
                    MeldungSymbol::Ausruf);
        return false;
    }
    // Entries the file leaves out keep the page's values, which an unfinished read may have left
    // outside their lists: the page must be able to show the whole table before it takes it.
    KDX82Tabelle neu = tabelle;
    // Merging into a copy keeps tabelle untouched if the list check below refuses.
    DruckdateiUebernehmen(datei, neu);
    if (const std::optional<int> n = KDX82_AusserhalbDerListe(neu.KDX82_KonfigWert)) {
        Meldung(TextFor(479).arg(LabelName[*n]->text()), f.Caption, MeldungSymbol::Ausruf);
        return false;
    }
    tabelle = neu;
    // The boxes now show the file, so bearbeitet is cleared and the marks compare the file with
    // the instrument.
    KDX82_KonfigAnzeigen();
    dateiGeladen = true;
    bearbeitet = false;
    Markieren();
    return true;
}

void PressurePage::FremdeEinheitZeigen(std::optional<qint32> code) {
    QComboBox* box = cmb_82Konfig[BoxEinheit];
    // fuellen is saved and restored, so a caller that is already filling stays in that state; the
    // item changes here must not count as edits.
    const bool fuellenVorher = fuellen;
    fuellen = true;
    const auto ende = qScopeGuard([this, fuellenVorher] { fuellen = fuellenVorher; });
    // There is at most one extra entry, always the last: the old one is removed before the new
    // code is added.
    if (einheitFremd)
        box->removeItem(box->count() - 1);
    einheitFremd = code;
    if (einheitFremd)
        box->addItem(KDX82_FremdeEinheitText(*einheitFremd));
}

bool PressurePage::FremdeEinheitGewaehlt() const {
    // True only while an extra entry exists and the last index is selected.
    return einheitFremd && cmb_82Konfig[BoxEinheit]->currentIndex() == cmb_82Konfig[BoxEinheit]->count() - 1;
}

bool PressurePage::FremdeEinheitVerweigertDatei() {
    if (!FremdeEinheitGewaehlt())
        return false;
    // The file reader refuses such a code, so the file could never be loaded again.
    Meldung(TextFor(481).arg(*einheitFremd), f.Caption, MeldungSymbol::Ausruf);
    return true;
}

std::optional<QByteArray> PressurePage::DateiInhalt() {
    // The unknown unit is refused first, then the boxes are checked; either failure gives no
    // content.
    if (FremdeEinheitVerweigertDatei())
        return std::nullopt;
    const qint16 pruefung = KDX82_KonfigWert_CheckEingaben();
    // The check took the boxes into the table: the marks follow it.
    Markieren();
    if (pruefung != 0)
        return std::nullopt;
    // Comments of a table that was never read name the parameters all the same.
    KDX82Tabelle datei = tabelle;
    // Empty names are filled from the labels in the current language; only the copy is changed,
    // not tabelle.
    for (int n = 0; n < KDX82_Anzahl; ++n)
        if (datei.KDX82_KonfigName[n].isEmpty())
            datei.KDX82_KonfigName[n] = LabelName[n]->text();
    return DruckdateiSchreiben(datei);
}
