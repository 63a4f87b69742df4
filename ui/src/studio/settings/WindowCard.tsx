import { FieldGroup } from "../../components/FieldGroup";
import { PanelCard } from "../../components/PanelCard";
import { Segmented } from "../../components/Segmented";
import { ToggleRow } from "../../components/ToggleRow";
import { DOCK_EDGES } from "../../lib/vocabulary";
import { CardLimitField } from "./CardLimitField";
import type { CardProps } from "./cardProps";
import { StripSize } from "./StripSize";

const WINDOW_MODES = [
  { value: "edge", label: "Edge tray", title: "Dock Orvi to a screen edge as a tray" },
  {
    value: "free",
    label: "Free window",
    title: "Float like a normal window and remember the last position",
  },
];
const WINDOW_MODE_HINT =
  "Free window floats normally, remembers its last position, and the global shortcut hides or " +
  "shows it. Tray position and size apply in edge mode.";

const EDGES = DOCK_EDGES.map(({ value, label }) => ({
  value,
  label: label.replace(" edge", ""),
  title: label,
}));
const EDGE_HINT =
  "Or drag the collapsed tray to any screen edge — it magnet-snaps to the nearest side and " +
  "remembers it. The window is fixed-size and never resized by accident.";

export function WindowCard({ settings, operations }: CardProps) {
  return (
    <PanelCard icon="layers" title="Tray & window">
      <FieldGroup label="Window mode" hint={WINDOW_MODE_HINT}>
        <Segmented
          label="Window mode"
          choices={WINDOW_MODES}
          value={settings.windowMode || "edge"}
          onValue={(windowMode) => operations.saveSettings({ windowMode })}
        />
      </FieldGroup>
      <CardLimitField />
      <FieldGroup label="Tray position" hint={EDGE_HINT}>
        <Segmented
          label="Tray position"
          choices={EDGES}
          value={settings.dockEdge}
          onValue={operations.setDockEdge}
        />
      </FieldGroup>
      <StripSize settings={settings} operations={operations} />
      <ToggleRow
        label="Always on top"
        checked={settings.alwaysOnTop}
        onChange={(alwaysOnTop) => operations.saveSettings({ alwaysOnTop })}
      />
    </PanelCard>
  );
}
