import { Icon } from "../components/Icon";
import { countOf } from "../lib/format";
import type { Rule } from "../model";

export function StudioHead({ rules, onLeave }: { rules: Rule[]; onLeave: () => void }) {
  const enabled = rules.filter((rule) => rule.enabled).length;
  return (
    <div class="studio-head">
      <button type="button" class="back-btn" onClick={onLeave}>
        <Icon name="chevronRight" size={14} stroke={2} />
        Back to board
      </button>
      <div class="row">
        <h2 class="studio-title grow">Automation studio</h2>
        <span class="studio-pill">
          <span class="live-dot" />
          {countOf(enabled, "rule")} on
        </span>
      </div>
      <p class="studio-sub hint">
        Event → conditions → actions. Anything that can POST becomes a task, and every button can
        call the world back.
      </p>
    </div>
  );
}
