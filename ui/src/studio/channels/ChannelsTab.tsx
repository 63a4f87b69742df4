import { ErrorLine } from "../../components/ErrorLine";
import "../../components/FoldCard.css";
import { StudioNote } from "../../components/StudioNote";
import { InstanceCard } from "../connectors/InstanceCard";
import { useModuleList } from "../connectors/useModuleList";
import type { TabProps } from "../tabs";
import { useWebhookWarning } from "../useWebhookWarning";
import { AddChannelForm } from "./AddChannelForm";
import "./channels.css";
import { serverUrl } from "../../lib/format";
import { SourceCard } from "./SourceCard";

export function ChannelsTab({ data, operations }: TabProps) {
  const list = useModuleList();
  const port = data.settings.webhookPort;
  const unserved = useWebhookWarning(port);

  const connectorsOf = (sourceId: string) =>
    list.modules
      .filter(({ channelId }) => channelId === sourceId)
      .map((module) => (
        <InstanceCard key={module.id} module={module} list={list} saveRule={operations.saveRule} />
      ));

  return (
    <>
      <StudioNote icon="layers">
        Each source exposes a local endpoint and token. Send a test to watch the task land and its
        rules run.
      </StudioNote>
      <div class="source-list fold-list stack">
        {data.sources.map((source) => (
          <SourceCard
            key={source.id}
            source={source}
            port={port}
            unserved={unserved}
            operations={operations}
          >
            {connectorsOf(source.id)}
          </SourceCard>
        ))}
      </div>
      <ErrorLine>{list.loadError}</ErrorLine>
      <AddChannelForm sources={data.sources} modules={list.modules} operations={operations} />
      <div class="sources-foot hint">
        <p class="mono">GET {serverUrl(port, "/health")}</p>
        <p>Webhook server binds on app start.</p>
        <ErrorLine>{unserved}</ErrorLine>
      </div>
    </>
  );
}
