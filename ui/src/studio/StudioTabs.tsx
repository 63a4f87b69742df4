import { Icon } from "../components/Icon";
import { useRoving } from "../hooks/useRoving";
import { classes } from "../lib/classes";
import type { AppData } from "../model";
import { TAB_PANEL_ID, TABS, type TabId, tabButtonId } from "./tabs";

const TAB_IDS = TABS.map((tab) => tab.id);

type Props = {
  data: AppData;
  active: TabId;
  onActivate: (tab: TabId) => void;
};

export function StudioTabs({ data, active, onActivate }: Props) {
  const { rowRef, itemProps } = useRoving(TAB_IDS, active, onActivate);
  return (
    <div ref={rowRef} class="studio-tabs" role="tablist" aria-label="Automation studio sections">
      {TABS.map(({ id, label, icon, badge }) => {
        const count = badge?.(data) ?? 0;
        return (
          <button
            key={id}
            id={tabButtonId(id)}
            type="button"
            role="tab"
            class={classes("studio-tab", id === active && "active")}
            aria-selected={id === active}
            aria-controls={TAB_PANEL_ID}
            {...itemProps(id)}
          >
            <Icon name={icon} size={16} />
            {label}
            {count > 0 && <span class="studio-badge">{count}</span>}
          </button>
        );
      })}
    </div>
  );
}
