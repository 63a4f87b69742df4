import type { IconName } from "../components/Icon";
import type { AppData } from "../model";
import type { Operations } from "../state/operations";

/** What the studio gives a tab. The frame stacks whatever the tab renders, 12 px apart. */
export type TabProps = {
  data: AppData;
  operations: Operations;
};

export type TabId = "rules" | "sources" | "modules" | "activity" | "settings";

type Tab = {
  id: TabId;
  label: string;
  icon: IconName;
  badge?: (data: AppData) => number;
};

export const TABS: readonly Tab[] = [
  { id: "rules", label: "Rules", icon: "bolt", badge: (data) => data.rules.length },
  { id: "sources", label: "Channels", icon: "layers" },
  { id: "modules", label: "Connectors", icon: "sparkle" },
  { id: "activity", label: "Activity", icon: "clock", badge: (data) => data.activity.length },
  { id: "settings", label: "Settings", icon: "gear" },
];

export const TAB_PANEL_ID = "studio-active-panel";
export const tabButtonId = (tab: TabId) => `studio-tab-${tab}`;
