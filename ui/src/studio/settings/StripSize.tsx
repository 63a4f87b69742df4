import { Button } from "../../components/Button";
import { useBusy } from "../../hooks/useBusy";
import { useDraft } from "../../hooks/useDraft";
import type { CardProps } from "./cardProps";
import { Slider } from "./Slider";

const differs = (a: number, b: number) => Math.abs(a - b) > 0.01;

export function StripSize({ settings, operations }: CardProps) {
  const [thickness, setThickness] = useDraft(settings.collapsedThickness);
  const [length, setLength] = useDraft(settings.collapsedLength);
  const [applying, runApply] = useBusy();
  const changed =
    differs(thickness, settings.collapsedThickness) || differs(length, settings.collapsedLength);

  const apply = () =>
    operations.saveSettings({ collapsedThickness: thickness, collapsedLength: length });

  return (
    <div class="tray-size-block stack">
      <div>
        <h4 class="section-title">Collapsed tray size</h4>
        <p class="hint">set here only — drag to move, never to resize</p>
      </div>
      <Slider
        caption="Thickness"
        label="Collapsed tray thickness"
        unit=" px"
        min={12}
        max={48}
        step={1}
        value={thickness}
        onValue={setThickness}
      />
      <Slider
        caption="Length"
        label="Collapsed tray length"
        unit=" px"
        min={120}
        max={600}
        step={10}
        value={length}
        onValue={setLength}
      />
      <div class="save-row">
        <Button variant="primary" disabled={!changed || applying} onClick={() => runApply(apply)}>
          {applying ? "Applying…" : "Apply tray size"}
        </Button>
        <p class="hint">The panel itself stays 430 × 880 and can never be resized accidentally.</p>
      </div>
    </div>
  );
}
