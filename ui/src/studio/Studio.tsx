import { useLayoutEffect, useRef, useState } from "preact/hooks";
import type { ReportDirty } from "../state/useView";
import { ActivityTab } from "./activity/ActivityTab";
import { ChannelsTab } from "./channels/ChannelsTab";
import { ConnectorsTab } from "./connectors/ConnectorsTab";
import { RulesTab } from "./rules/RulesTab";
import "./Studio.css";
import { StudioHead } from "./StudioHead";
import { StudioTabs } from "./StudioTabs";
import { SettingsTab } from "./settings/SettingsTab";
import { TAB_PANEL_ID, type TabId, type TabProps, tabButtonId } from "./tabs";

type Props = TabProps & {
  onLeave: () => void;
  reportDirty: ReportDirty;
};

export function Studio({ onLeave, reportDirty, ...tab }: Props) {
  const [active, setActive] = useState<TabId>("rules");
  const body = useRef<HTMLDivElement>(null);

  // biome-ignore lint/correctness/useExhaustiveDependencies: every tab opens at its top
  useLayoutEffect(() => {
    body.current?.scrollTo(0, 0);
  }, [active]);

  return (
    <main class="studio">
      <StudioHead rules={tab.data.rules} onLeave={onLeave} />
      <StudioTabs data={tab.data} active={active} onActivate={setActive} />
      <div
        ref={body}
        id={TAB_PANEL_ID}
        class="studio-body scroll-area"
        role="tabpanel"
        aria-labelledby={tabButtonId(active)}
        // biome-ignore lint/a11y/noNoninteractiveTabindex: the keyboard scrolls a focused panel
        tabIndex={0}
      >
        {/* Only hidden, so that unsaved rule edits survive a look at another tab. */}
        <div class="stack" hidden={active !== "rules"}>
          <RulesTab {...tab} reportDirty={reportDirty} />
        </div>
        <div class="stack">
          {active === "sources" && <ChannelsTab {...tab} />}
          {active === "modules" && <ConnectorsTab />}
          {active === "activity" && <ActivityTab {...tab} />}
          {active === "settings" && <SettingsTab {...tab} />}
        </div>
      </div>
    </main>
  );
}
