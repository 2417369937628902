/*
 * Builds the seven gauge widgets inside frame when constructed, places them with twips converted
 * at the given dpi, and keeps them in gauges_ indexed in gauge order. attach links the drive
 * gauge's double-click to the monitors presenter. The presenter then calls the view methods, which
 * find a gauge with monitors::indexOf. The drive list is created in window the first time
 * driveList is called, and a row chosen in it reaches the presenter only after attach.
 */
#include "ui/gauge_row.h"
#include "ui/translation.h"

#include "monitors/monitors_presenter.h"
#include "ui/colour_values.h"
#include "ui/gauge_widget.h"
#include "ui/qt_convert.h"
#include "ui/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QWidget>

namespace vnovla::ui {

namespace {

// The seven boxes under the buttons, 795 twips apart, in gauge order.
struct GaugeName
{
    const char* name;
    const char* description;
};
constexpr std::array<GaugeName, monitors::kGaugeCount> kGauges{{
    {"PicCpu", VNOVLA_TEXT("CPU使用率")},
    {"PicButuri", VNOVLA_TEXT("物理メモリ使用率")},
    {"PicKasou", VNOVLA_TEXT("仮想メモリ使用率")},
    {"PicSys", VNOVLA_TEXT("システムリソース使用率")},
    {"PicGdi", VNOVLA_TEXT("GDIリソース使用率")},
    {"PicUser", VNOVLA_TEXT("USERリソース使用率")},
    {"PicDrive", VNOVLA_TEXT("ドライブ使用率")},
}};
// Gauge n starts at kGaugeLeft + n × kGaugePitch, so gauge 2 starts at 60 + 1590 = 1650 twips. A
// width of 750 leaves a 45-twip gap before the next gauge.
constexpr double kGaugeLeft = 60;
constexpr double kGaugeTop = 1110;
constexpr double kGaugePitch = 795;
constexpr double kGaugeWidth = 750;
constexpr double kGaugeHeight = 100;
// 260 twips: how far the drive list opens above the drive gauge.
constexpr double kDriveListRise = 260;

// Resolves a ColourValue against the application palette. The constructor and setGaugeBar use it,
// while applyColours resolves against the window's palette instead.
QColor colour(options::ColourValue value)
{
    return toQColor(value, QApplication::palette());
}

} // namespace

GaugeRow::GaugeRow(QWidget& window, QWidget& frame, double dpi)
    : QObject(&window), window_(window), dpi_(dpi)
{
    // The cast to monitors::Gauge assumes that kGauges lists the names in the enum's order, so
    // that each widget gets its own default colours.
    for (std::size_t index = 0; index < kGauges.size(); ++index) {
        const options::ColourPair design =
            monitors::defaultColours(static_cast<monitors::Gauge>(index));
        auto* gauge = new GaugeWidget(colour(design.text), colour(design.background), &frame);
        gauge->setObjectName(QLatin1String(kGauges[index].name));
        gauge->setAccessibleName(translated(kGauges[index].description));
        gauge->setGeometry(twipsToPixels(kGaugeLeft + kGaugePitch * static_cast<double>(index),
                                         kGaugeTop, kGaugeWidth, kGaugeHeight, dpi));
        gauges_[index] = gauge;
    }
}

void GaugeRow::attach(monitors::MonitorsPresenter& monitors)
{
    monitors_ = &monitors;
    GaugeWidget* drive = gauges_[monitors::indexOf(monitors::Gauge::Drive)];
    // The lambda captures the presenter by reference, so the presenter must outlive any
    // double-click the drive gauge can still emit.
    connect(drive, &GaugeWidget::doubleClicked, this,
            [&monitors] { monitors.PicDrive_DblClick(); });
}

QComboBox* GaugeRow::driveList()
{
    // The list is built only once, and every later call returns the same widget.
    if (driveList_)
        return driveList_;
    // Opened from the drive gauge by a double-click.
    driveList_ = new QComboBox(&window_);
    driveList_->setObjectName(QStringLiteral("Drive1"));
    // This is only a starting geometry. showDriveList moves the list over the drive gauge each
    // time it opens.
    driveList_->setGeometry(twipsToPixels(1080, 1920, 855, 300, dpi_));
    driveList_->setAccessibleName(translated("ドライブの選択"));
    driveList_->hide();
    connect(driveList_, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        // A choice made before attach has no presenter to go to and is dropped.
        if (monitors_)
            monitors_->Drive1_Change(row);
    });
    return driveList_;
}

void GaugeRow::applyColours(const std::array<options::ColourPair, options::kGaugeCount>& colours)
{
    for (std::size_t index = 0; index < gauges_.size(); ++index)
        gauges_[index]->setColours(toQColor(colours[index].text, window_.palette()),
                                   toQColor(colours[index].background, window_.palette()));
}

void GaugeRow::setGaugeBar(monitors::Gauge gauge, std::int32_t percent,
                           options::ColourValue background)
{
    gauges_[monitors::indexOf(gauge)]->setBar(percent, colour(background));
}

void GaugeRow::setGaugeTooltip(monitors::Gauge gauge, const std::string& text)
{
    gauges_[monitors::indexOf(gauge)]->setToolTip(convert::fromUtf8(text));
}

void GaugeRow::showDriveList(const std::vector<std::string>& labels, int selectedRow)
{
    // Makes sure the list exists, since showDriveList can be called before anything has asked for
    // driveList().
    driveList();
    {
        // Refilling and reselecting the list would otherwise emit index-change signals that the
        // user did not cause.
        const QSignalBlocker quiet(driveList_);
        driveList_->clear();
        for (const std::string& label : labels)
            driveList_->addItem(convert::fromUtf8(label));
        driveList_->setCurrentIndex(selectedRow);
    }
    const GaugeWidget* drive = gauges_[monitors::indexOf(monitors::Gauge::Drive)];
    // The drive gauge's top-left corner in window coordinates. The list is lifted above it by 260
    // twips; at 96 DPI that is 260 / 1440 × 96 ≈ 17 pixels.
    const QPoint gaugeTop = drive->mapTo(&window_, QPoint(0, 0));
    const int rise = twipsToPixels(kDriveListRise, window_.logicalDpiY());
    driveList_->setGeometry(gaugeTop.x(), gaugeTop.y() - rise, drive->width(),
                            driveList_->height());
    driveList_->show();
    driveList_->raise();
    // Raising puts the list above the buttons it overlaps, and focus lets the keyboard choose a
    // drive at once.
    driveList_->setFocus();
}

void GaugeRow::hideDriveList()
{
    // If the list was never built, there is nothing to hide.
    if (driveList_)
        driveList_->hide();
}

} // namespace vnovla::ui
