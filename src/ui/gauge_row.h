#pragma once

#include "monitors/monitors_view.h"
#include "options/colour_scheme.h"

#include <QObject>

#include <array>

class QComboBox;
class QWidget;

namespace vnovla::monitors {
class MonitorsPresenter;
}

namespace vnovla::ui {

class GaugeWidget;

// The gauge row under the launch buttons and the drive list that opens above the drive gauge:
// what the monitors presenter shows, and the two events it answers.
class GaugeRow : public QObject, public monitors::MonitorsView
{
    Q_OBJECT

public:
    // The gauges go into frame, the drive list into window, over the buttons.
    GaugeRow(QWidget& window, QWidget& frame, double dpi);

    // The double-click on the drive gauge and the choice in the drive list go to monitors.
    void attach(monitors::MonitorsPresenter& monitors);
    void applyColours(const std::array<options::ColourPair, options::kGaugeCount>& colours);
    // The drive list, built hidden when first needed.
    QComboBox* driveList();

    // monitors::MonitorsView
    void setGaugeBar(monitors::Gauge gauge, std::int32_t percent,
                     options::ColourValue background) override;
    void setGaugeTooltip(monitors::Gauge gauge, const std::string& text) override;
    void showDriveList(const std::vector<std::string>& labels, int selectedRow) override;
    void hideDriveList() override;

private:
    QWidget& window_;
    double dpi_;
    monitors::MonitorsPresenter* monitors_ = nullptr;
    std::array<GaugeWidget*, monitors::kGaugeCount> gauges_{};
    QComboBox* driveList_ = nullptr;
};

} // namespace vnovla::ui
