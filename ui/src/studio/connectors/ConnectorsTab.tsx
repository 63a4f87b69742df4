export function ConnectorsTab() {
  return <p class="tab-copy">Connectors bring outside events into a channel on a schedule.</p>;
}
