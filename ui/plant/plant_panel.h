// The panel of one plant kind on the main window: its small picture and colour, the number of
// units, the highest output and the current output, which the contestant may change by hand.
// The panel shows one Plant of the shared SimState and writes to it only through the
// hand-change rules of model/regulation.h.
#pragma once

#include <QFrame>
#include <QImage>
#include <cstdint>
#include <functional>

#include "plant.h"
#include "state.h"

class QLabel;
class QLineEdit;

namespace powermix {

class UpDownControl;

class TPowerP : public QFrame {
    Q_OBJECT

  public:
    /// The main window's handler for a click on one of the panel's parts; it gets the part.
    using ClickHandler = std::function<void(QWidget* sender)>;

    /// The panel of state.Plants[kindIndex]; throws std::out_of_range for another index.
    TPowerP(SimState& state, int kindIndex, QWidget* parent = nullptr);

    Plant& plant() { return m_plant; }
    const Plant& plant() const { return m_plant; }
    /// The full-size picture of the kind, as configured.
    const QImage& Picture() const { return m_picture; }

    /// Reads the plant's parameters (powermix::ConfigurePlant; a ConfigError leaves the panel
    /// and the plant untouched) and then sets up the display: swatch colour, click handler,
    /// read-only entries, the small picture reduced from `picture`, and the output controls
    /// that the kind allows.
    void ConfigurePlant(std::uint32_t colour, ClickHandler onClick, const QImage& picture,
                        const Configuration& config);

    /// The texts of the units and output labels (strings 50 and 51).
    void SetLabelTexts(const QString& units, const QString& output);

    /// Shows OutputText(plant) in the output entry; the target of SimState::OnShowPower.
    void ShowPower();
    /// Brings the entries, the up-down range and the output up to date with the model.
    void RefreshPlant();
    /// Range and position of the up-down control from the plant's output.
    void SetUpDownRange();

    // Handlers of the panel's controls.
    bool UpDownChanging(int newPosition);
    void UpDownClick();
    void PowerEditClick();
    void PowerEditExit();
    void PowerEditKeyPress(int key);

  signals:
    /// The contestant changed the output by hand. It is emitted from the event loop after the
    /// handler that made the change has returned (posted, like a window message), so whatever
    /// it is connected to never runs inside a control's event.
    void PlantChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildChildren();
    void PostPlantChanged();
    void ShowSmallPicture();

    SimState& m_state;
    Plant& m_plant;
    const int m_kindIndex;
    QImage m_picture;
    ClickHandler m_onClick;

    QLabel* m_pictureBox = nullptr;
    QFrame* m_swatch = nullptr;
    QFrame* m_infoPanel = nullptr;
    QLabel* m_unitsLabel = nullptr;
    QLabel* m_maxLabel = nullptr;
    QLabel* m_outputLabel = nullptr;
    QLineEdit* m_unitsEdit = nullptr;
    QLineEdit* m_maxEdit = nullptr;
    QLineEdit* m_powerEdit = nullptr;
    UpDownControl* m_upDown = nullptr;
};

/// The plant panel whose picture, colour swatch or info panel `sender` is; nothing for any
/// other control (a label or an entry of the panel, or the panel itself).
TPowerP* PlantPanelOfPart(QWidget* sender);

}  // namespace powermix
