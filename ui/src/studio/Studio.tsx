import type { ComponentChildren } from "preact";
import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { ErrorBoundary } from "../components/ErrorBoundary";
import type { ReportDirty } from "../state/useView";
import { ActivityTab } from "./activity/ActivityTab";
import { ChannelsTab } from "./channels/ChannelsTab";
import { ConnectorsTab } from "./connectors/ConnectorsTab";
import { RulesTab } from "./rules/RulesTab";
import "./Studio.css";
import { StudioHead } from "./StudioHead";
import { StudioTabs } from "./StudioTabs";
import { SettingsTab } from "./settings/SettingsTab";
import { TAB_PANEL_ID, TABS, type TabId, type TabProps, tabButtonId } from "./tabs";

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
          <TabBoundary tab="rules" data={tab.data}>
            <RulesTab {...tab} reportDirty={reportDirty} />
          </TabBoundary>
        </div>
        <div class="stack" key={active}>
          <TabBoundary tab={active} data={tab.data}>
            {active === "sources" && <ChannelsTab {...tab} />}
            {active === "modules" && <ConnectorsTab />}
            {active === "activity" && <ActivityTab {...tab} />}
            {active === "settings" && <SettingsTab {...tab} />}
          </TabBoundary>
        </div>
      </div>
    </main>
  );
}

type TabBoundaryProps = Pick<TabProps, "data"> & { tab: TabId; children: ComponentChildren };

/** A tab that throws says so in its own panel, and the others stay usable. */
function TabBoundary({ tab, data, children }: TabBoundaryProps) {
  const label = TABS.find(({ id }) => id === tab)?.label ?? tab;
  return (
    <ErrorBoundary what={`The ${label} tab`} retryOn={data}>
      {children}
    </ErrorBoundary>
  );
}
