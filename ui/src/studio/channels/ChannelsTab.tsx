import { StudioNote } from "../../components/StudioNote";
import type { TabProps } from "../tabs";

export function ChannelsTab(_props: TabProps) {
  return (
    <StudioNote icon="layers">
      Each source exposes a local endpoint and token. Send a test to watch the task land and its
      rules run.
    </StudioNote>
  );
}
