import { StudioNote } from "../../components/StudioNote";
import type { TabProps } from "../tabs";

export function ActivityTab(_props: TabProps) {
  return (
    <StudioNote icon="clock">
      Every rule fire, HTTP call, button click and notification lands here — newest first.
    </StudioNote>
  );
}
