import type { ComponentChildren } from "preact";
import type { Source } from "../../model";
import type { Operations } from "../../state/operations";
import type { SampleFormat } from "./samples";

export type SourceProps = {
  source: Source;
  port: number;
  /** Why nothing of ours serves the endpoint, or empty while it is served. */
  unserved: string;
  operations: Operations;
  /** The cards of the connectors that feed the source. */
  children: ComponentChildren;
};

/** The sample format belongs to the card, so that it outlives a collapse. */
export type SourceBodyProps = SourceProps & {
  format: SampleFormat;
  onFormat: (format: SampleFormat) => void;
};
