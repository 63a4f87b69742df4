import type { ReportDirty } from "../../app/useView";
import { StudioNote } from "../../components/StudioNote";
import type { TabProps } from "../tabs";

export function RulesTab(_props: TabProps & { reportDirty: ReportDirty }) {
  return (
    <StudioNote icon="bolt">
      Rules run <b>top to bottom</b>. Later rules override earlier ones unless a rule is marked{" "}
      <b>first-match</b> (stop after this rule). Use the arrows to change precedence.
    </StudioNote>
  );
}
