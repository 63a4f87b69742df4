import { StudioNote } from "../../components/StudioNote";
import type { TabProps } from "../tabs";

export function SettingsTab(_props: TabProps) {
  return <StudioNote icon="gear">Settings</StudioNote>;
}
